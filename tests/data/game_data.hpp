#pragma once
// The game's own data files as the build lays them out: the resource folder of the build
// (data/ copied, assets/ generated) and the source tree with the authored rival description.
#include <string>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "rules/skill_catalog.hpp"

namespace kh::testing {

inline std::string source_path(const std::string& relative) {
  return std::string(KH_SOURCE_DIR) + "/" + relative;
}

inline Json read_json_file(const std::string& path) {
  const auto text = read_file(path);
  return text ? parse_json(*text) : Json();
}

// Points the resource folder at the build's while it lives, so the catalogue and the enemy
// index load exactly as the game loads them.
class GameResources {
 public:
  GameResources() : previous_(paths::resource_root()) {
    paths::set_resource_root(KH_RESOURCE_DIR);
    SkillCatalog::unload();
  }
  ~GameResources() {
    paths::set_resource_root(previous_);
    SkillCatalog::unload();
  }
  GameResources(const GameResources&) = delete;
  GameResources& operator=(const GameResources&) = delete;

 private:
  std::string previous_;
};

}  // namespace kh::testing
