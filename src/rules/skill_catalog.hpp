#pragma once
// The game's skills, read once per run from data/skills/skill_catalog.json in the resource
// folder, and the texts and colours the screens show for them. A skill reference (an object
// with `id`, or with icon keys, or a bare icon path) resolves to a deep copy of its catalogue
// entry with `icon` filled in, so callers may annotate what they receive.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kh {

using Json = nlohmann::json;

class SkillCatalog {
 public:
  static constexpr std::string_view CATALOG_PATH = "data/skills/skill_catalog.json";
  static constexpr std::string_view ICON_ROOT = "assets/ui/public/skill";
  static constexpr int EXPECTED_SKILL_COUNT = 89;
  // Indexed like the stats: 力 技 体 心.
  static constexpr std::array<std::string_view, 4> STARTER_STAT_ORDER = {"力", "技", "体", "心"};
  static constexpr std::array<uint32_t, 4> STAT_COLORS = {0x833f22, 0x456063, 0x415034, 0x987e52};
  static constexpr std::array<std::string_view, 4> TYPE_LABELS = {"力系技能", "技系技能",
                                                                  "体系技能", "心系技能"};
  static constexpr std::array<std::string_view, 4> STARTER_DAMAGE_BY_STAT = {
      "force_basic_slash", "tech_borrow_strength", "body_mountain_shake", "heart_magic_bolt"};
  static constexpr std::array<std::string_view, 4> STAT_LEGACY_KEYS = {"str", "dex", "con", "int"};

  // The catalogue entry a reference names (a deep copy, `icon` filled), else a deep copy of the
  // reference itself with `icon` filled. A bare text is an icon path, never an id.
  static Json resolve(const Json& item);
  // The `id` of resolve(item); "" when it has none.
  static std::string skill_id(const Json& item);
  // Every catalogue entry with an id, resolved, in the text order of their ids.
  static Json all_skills();

  static std::string icon_path(const Json& entry);  // resource-relative, "" when none
  static std::string display_name(const Json& entry);  // "未名招式" when empty
  static std::string kind_label(const Json& entry);    // "被动" or "主动"
  static std::string ap_text(const Json& entry);       // "2AP", or "" for passives
  static std::string kind_ap_text(const Json& entry);  // "主动 · 2AP", "被动"
  static std::string coef_short(const Json& entry);    // "1.2x力", or ""
  static std::string effect_line(const Json& entry);
  static uint32_t type_color(const Json& entry);       // 0xRRGGBB
  static std::string type_label(const Json& entry);
  static std::string card_line(const Json& entry);
  static std::string threshold_stat(const Json& entry);
  static int64_t threshold_value(const Json& entry);
  // Whether a stat value meets a learning threshold: a threshold of 0 or less always is, and
  // otherwise the value's integer part counts, within the tolerance that makes a sum such as
  // 10.1 + 10.2 + 9.7 count as 30. The insight pool and the skill picker both judge by this.
  static bool threshold_met(int64_t threshold, double stat_value);
  // A coefficient as plain text: 1, 1.5, 1.25 (rounded to 0.01).
  static std::string coef_plain(double value);

  // Gives a person who knows no skill the starter skill of its best-growing stat and returns
  // it; a person with skills is left as it is and the id of its first skill is returned.
  static std::string apply_starter_skill(Json& person);

  // The catalogue's faults, for whoever prepares the file; empty when there are none.
  static std::vector<std::string> validate_catalog();

  // Forgets the loaded tables so the next use reads the file again (tests and tools only).
  static void unload();
};

}  // namespace kh
