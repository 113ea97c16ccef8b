// A skill catalogue of any bytes: loaded, every entry resolved and described as the screens
// describe it, checked, and used to give a founder a starter skill.
#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "fuzz_files.hpp"
#include "rules/skill_catalog.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kh::fuzz::Scratch scratch;
  scratch.put(std::string(kh::SkillCatalog::CATALOG_PATH), kh::fuzz::bytes_of(data, size));
  kh::SkillCatalog::unload();
  for (const kh::Json& entry : kh::SkillCatalog::all_skills()) {
    const kh::Json skill = kh::SkillCatalog::resolve(entry);
    kh::SkillCatalog::card_line(skill);
    kh::SkillCatalog::effect_line(skill);
    kh::SkillCatalog::type_label(skill);
    kh::SkillCatalog::type_color(skill);
    kh::SkillCatalog::icon_path(skill);
    kh::SkillCatalog::threshold_met(kh::SkillCatalog::threshold_value(skill), 10.0);
  }
  kh::SkillCatalog::resolve(kh::Json{{"icon_key", "force_basic_slash"}});
  kh::SkillCatalog::resolve(kh::Json("force/force_basic_slash.png"));
  kh::SkillCatalog::validate_catalog();
  kh::Json founder = {{"growth", {{"力", 1.2}, {"技", 0.8}, {"体", 1.0}, {"心", 0.6}}},
                      {"stats", {{"力", 5}, {"技", 4}, {"体", 6}, {"心", 3}}}};
  kh::SkillCatalog::apply_starter_skill(founder);
  return 0;
}
