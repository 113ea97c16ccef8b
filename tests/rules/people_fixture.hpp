#pragma once
// A resource folder for the people rules: a copy of the fixture catalogue and enemy index in a
// temporary folder, so a test may change or remove any file, and the catalogue read afresh.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "core/rng.hpp"
#include "rules/skill_catalog.hpp"
#include "support/temp_dir.hpp"

namespace kh::testing {

class PeopleResources {
 public:
  PeopleResources() : previous_root_(kh::paths::resource_root()) {
    std::filesystem::copy(KH_PEOPLE_FIXTURES, dir_.path(), std::filesystem::copy_options::recursive);
    kh::paths::set_resource_root(dir_.path());
    kh::SkillCatalog::unload();
  }
  ~PeopleResources() {
    kh::SkillCatalog::unload();
    kh::paths::set_resource_root(previous_root_);
  }
  PeopleResources(const PeopleResources&) = delete;
  PeopleResources& operator=(const PeopleResources&) = delete;

  void write(const std::string& relative, const Json& value) const {
    write_text(relative, kh::dump_file(value));
  }
  void write_text(const std::string& relative, const std::string& text) const {
    std::string path = dir_.file(relative);
    kh::make_dirs(kh::parent_dir(path));
    kh::write_file_atomic(path, text);
  }
  void remove(const std::string& relative) const { std::filesystem::remove_all(dir_.file(relative)); }
  const std::string& root() const { return dir_.path(); }

 private:
  std::string previous_root_;
  TempDir dir_;
};

// A clan member of age 20 with even stats and no growth unless given.
inline Json person(int id, const std::string& gender, int age = 20) {
  return Json{{"person_id", id},
              {"gender", gender},
              {"surname", "顾"},
              {"given_name", "云"},
              {"age", age},
              {"stats", {{"力", 5}, {"技", 5}, {"体", 5}, {"心", 5}}},
              {"growth", {{"力", 0}, {"技", 0}, {"体", 0}, {"心", 0}}},
              {"skills", Json::array()},
              {"action", "可行动"}};
}

inline Json skill_refs(const std::vector<std::string>& ids) {
  Json refs = Json::array();
  for (const std::string& id : ids) refs.push_back(Json{{"id", id}});
  return refs;
}

// Records every draw in order, answering from a script, so tests can check the whole sequence:
// "real" for a uniform real, "index n" for a whole number among n.
class RecordingRng final : public kh::Rng {
 public:
  RecordingRng(std::vector<double> reals, std::vector<int64_t> wholes = {})
      : script_(std::move(reals), std::move(wholes)) {}
  double randf() override {
    calls.push_back("real");
    return script_.randf();
  }
  int64_t range(int64_t lo, int64_t hi) override {
    calls.push_back("index " + std::to_string(hi - lo + 1));
    return script_.range(lo, hi);
  }
  bool overran() const { return script_.overran(); }
  std::vector<std::string> calls;

 private:
  kh::ScriptedRng script_;
};

}  // namespace kh::testing
