#pragma once
// Points the resource folder at the small test catalogue while it lives.
#include <string>

#include "core/paths.hpp"
#include "rules/skill_catalog.hpp"

namespace kh::testing {

class FixtureCatalog {
 public:
  explicit FixtureCatalog(const std::string& root = std::string(KH_RULES_SAVE_FIXTURES) + "/catalog")
      : previous_(paths::resource_root()) {
    paths::set_resource_root(root);
    SkillCatalog::unload();
  }
  ~FixtureCatalog() {
    paths::set_resource_root(previous_);
    SkillCatalog::unload();
  }
  FixtureCatalog(const FixtureCatalog&) = delete;
  FixtureCatalog& operator=(const FixtureCatalog&) = delete;

 private:
  std::string previous_;
};

}  // namespace kh::testing
