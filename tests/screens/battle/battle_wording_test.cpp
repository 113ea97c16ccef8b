// The battle's words: the confirmation body and effect preview, status titles and values, and
// the wording of results in the centre block and the log.
#include "screens/battle/battle_wording.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle_fixture.hpp"

namespace kh::testing {
namespace {

using namespace battle_wording;

// 体 is the one fractional stat: the previews below print 12.7 as 12, so the table also pins that
// stats are cut to whole numbers.
const Json kStats = {{"力", 15}, {"技", 12}, {"体", 12.7}, {"心", 9}};
const Json kFighter = {{"name", "顾云"}, {"stats", kStats}};

// The record holds nothing but its effects, so no effect_text can stand in for a missing preview.
// plain_text drops the colours; the confirmation body test checks those.
std::string preview(const Json& effects) {
  return plain_text(_skill_effect_preview(kFighter, Json{{"effects", effects}}));
}

// Splits 0xRRGGBB into opaque channels: 0x9e3428 gives 158, 52, 40 and alpha 255.
Rgba rgba(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }

// Many rows leave keys out to pin the defaults: damage is physical and scales with 力, healing with
// 心, a shield with 体, an AP change is a loss, and the scope is the enemy side.
TEST(BattleWording, EffectPreviewsWordEachEffectType) {
  struct Case {
    Json effect;
    std::string text;
  };
  // Numbers change on their way into words. A chance of 0.355 rounds to 36%, an amount of 30.9 is
  // cut to 30, and an AP change without an amount reads +0, not -0. With "multiply" the words show
  // the distance from one, so 1.2 becomes +20%; with "add" the coefficient is the share itself, so
  // 0.15 becomes +15%.
  const std::vector<Case> cases = {
      {{{"type", "damage"}, {"coefficient", 1.2}}, "造成物理伤害1.2x15(力)"},
      {{{"type", "damage"}, {"coefficient", 2}}, "造成物理伤害2x15(力)"},
      {{{"type", "damage"}, {"coefficient", 0.5}, {"damage_type", "magical"}, {"source_stat", "心"}},
       "造成法术伤害0.5x9(心)"},
      {{{"type", "damage"}, {"coefficient", 1}, {"damage_type", "true"}}, "造成伤害1x15(力)"},
      {{{"type", "heal"}, {"coefficient", 0.8}}, "恢复生命0.8x9(心)"},
      {{{"type", "grant_shield"}, {"coefficient", 1.5}}, "获得护盾1.5x12(体)"},
      {{{"type", "change_ap"}, {"amount", 2}}, "敌方 AP -2"},
      {{{"type", "change_ap"}, {"amount", 2}, {"operation", "add"}}, "敌方 AP +2"},
      {{{"type", "change_ap"}, {"amount", 2}, {"operation", "add"}, {"scope", "owner_team"}}, "我方 AP +2"},
      {{{"type", "change_ap"}}, "敌方 AP +0"},
      {{{"type", "remove_random_status"}}, "随机驱散1个增益"},
      {{{"type", "remove_random_status"}, {"count", 2}, {"status_kind", "debuff"}}, "随机驱散2个减益"},
      {{{"type", "reset_random_acted_ally"}}, "重置一名已行动队友"},
      {{{"type", "conditional_additional_hit"}, {"chance", 0.355}}, "有36%概率追加攻击"},
      {{{"type", "repeat_cast_cost_modifier"}}, "AP+1"},
      {{{"type", "apply_status"}, {"attribute", "physical_resistance"}, {"amount", -6}, {"duration_rounds", 2}},
       "敌方物理抗性 -6，2回合"},
      {{{"type", "apply_status"}, {"attribute", "physical_resistance"}, {"coefficient", -0.5}},
       "敌方物理抗性 -6（-0.5×12(体)）"},
      {{{"type", "apply_status"}, {"status_id", "armor_break"}}, "敌方施加破防"},
      {{{"type", "apply_status"}, {"scope", "owner_team"}, {"status_id", "shield_body"}}, "我方施加护体"},
      {{{"type", "apply_status"}, {"scope", "owner_team"}, {"name", "护盾"}, {"amount", 30.9}, {"duration", 3}},
       "我方施加护体 30，3回合"},
      {{{"type", "apply_status"}, {"name", "focus"}, {"operation", "multiply"}, {"coefficient", 1.2}},
       "敌方施加凝神 +20%"},
      {{{"type", "apply_status"}, {"name", "feint"}, {"operation", "add"}, {"coefficient", 0.15}}, "敌方施加佯攻 +15%"},
  };
  // Each effect goes in as a list of one, so no joining mark gets into the text; the dump names
  // the row that failed.
  for (const Case& c : cases) EXPECT_EQ(preview(Json::array({c.effect})), c.text) << c.effect.dump();
}

// With 技 at 12 the borrowed share is 0.5 + 12 / 100 = 0.62. The preview is given no opponents, so
// it names whose stat is borrowed instead of printing its value.
TEST(BattleWording, DamageBasesTheEngineWorksOutOtherwiseSayHow) {
  // The opponents' highest stat times (0.5 + 技 / 100), and a share per status on them.
  EXPECT_EQ(preview({{{"type", "damage"}, {"base_mode", "borrow_max"}, {"sample_stat", "力"}}}),
            "造成物理伤害借敌方最高(力)x0.62");
  // Without sample_stat the borrowed stat is 力, so the text matches the one above.
  EXPECT_EQ(preview({{{"type", "damage"}, {"base_mode", "borrow_max"}}}), "造成物理伤害借敌方最高(力)x0.62");
  EXPECT_EQ(preview({{{"type", "damage"}, {"base_mode", "status_count"}, {"coefficient", 0.6}, {"source_stat", "技"}}}),
            "造成物理伤害敌方状态数x0.6x12(技)");
  // This base has defaults of its own: 0.5 for the coefficient and 技 for the stat, where plain
  // damage takes 力. "magic" reads the same as "magical" in the table above.
  EXPECT_EQ(preview({{{"type", "damage"}, {"base_mode", "status_count"}, {"damage_type", "magic"}}}),
            "造成法术伤害敌方状态数x0.5x12(技)");
}

// Runs over the real catalogue, so a new skill is covered without a new row. A "0x" in the text
// would mean a damage effect whose coefficient was shown as zero, as when its base is stored in a
// form the preview does not read.
TEST(BattleWording, EveryShippedDamageEffectPreviewsItsBase) {
  GameResources resources;
  for (const Json& skill : SkillCatalog::all_skills()) {
    const std::string text = plain_text(_skill_effect_preview(kFighter, skill));
    EXPECT_EQ(text.find("0x"), std::string::npos) << read_text(skill, "id") << ": " << text;
  }
}

// An entry that is not a record and an effect without words are both skipped and leave no stray
// "；", so four entries give two parts.
TEST(BattleWording, PreviewJoinsPartsAndFallsBackToTheEffectLine) {
  EXPECT_EQ(preview({{{"type", "damage"}, {"coefficient", 1}},
                     "not a record",
                     {{"type", "action_modifier"}},
                     {{"type", "change_ap"}, {"amount", 1}}}),
            "造成物理伤害1x15(力)；敌方 AP -1");
  // No effect here yields any words, so the skill's own effect_text is shown instead.
  const Json skill = {{"effect_text", "清心凝神。"},
                      {"effects", {{{"type", "remove_statuses"}}, {{"type", "action_modifier"}}}}};
  EXPECT_EQ(plain_text(_skill_effect_preview(kFighter, skill)), "清心凝神。");
  // A cost change of zero yields no part, and this record has no effect_text either. The expected
  // value is the catalogue's line for an empty record, so the fallback wording is not repeated
  // here.
  EXPECT_EQ(preview({{{"type", "repeat_cast_cost_modifier"}, {"ap_cost_delta", 0}}}),
            SkillCatalog::effect_line(Json{}));
}

// Checks the joined text first, then where each colour starts; the spans are read by index, so
// their order and number matter.
TEST(BattleWording, ConfirmBodyColoursTheCostAndTheStats) {
  const Json skill = {{"display_name", "开山式"}, {"effects", {{{"type", "damage"}, {"coefficient", 1.2}}}}};
  const RichText body = join_runs(_confirm_body(kFighter, skill, "3AP"));
  EXPECT_EQ(body.text, "开山式·3AP\n造成物理伤害1.2x15(力)");
  ASSERT_EQ(body.spans.size(), 3u);
  // Span starts count bytes, not characters: three characters of three bytes each put this one at
  // 9. The dot before 3AP therefore takes the cost's colour too.
  EXPECT_EQ(body.spans[0].start, std::string("开山式").size());
  EXPECT_EQ(body.spans[0].color, rgba(0x9e3428));
  EXPECT_FALSE(body.spans[1].color.has_value());  // back to the ink
  EXPECT_EQ(body.spans[2].start, body.text.find("(力)"));
  EXPECT_EQ(body.spans[2].color, rgba(0x833f22));
  // A passive skill shows no cost; an unnamed one its fallback name.
  EXPECT_EQ(_ap_text(Json{{"kind", "passive"}}, 3), "");
  // Only a passive kind hides the cost; a record without a kind shows it.
  EXPECT_EQ(_ap_text(Json::object(), 3), "3AP");
  // With an empty cost the dot goes as well, and the name is followed straight by the line break.
  EXPECT_EQ(plain_text(_confirm_body(kFighter, Json{{"effect_text", "无"}}, "")), "未名招式\n无");
}

// Covers the titles looked up by id or name first, then the values added to them, then the bare
// signed number.
TEST(BattleWording, StatusTitlesAndValues) {
  EXPECT_EQ(_status_id_title("armor_break"), "破防");
  EXPECT_EQ(_status_id_title("护盾"), "护体");
  EXPECT_EQ(_status_id_title("shield_iron"), "护体");
  EXPECT_EQ(_status_id_title("passive_pressure"), "被动");
  // An id without a title comes back unchanged, so it still shows as something.
  EXPECT_EQ(_status_id_title("unknown"), "unknown");
  // The title says 10% although the record holds 0.3: the record's percent does not reach the
  // words.
  EXPECT_EQ(_status_title(Json{{"name", "毒"}, {"type", "dot"}, {"percent", 0.3}}), "毒 每回合当前生命 10%");
  EXPECT_EQ(_status_title(Json{{"name", "附毒"}, {"type", "attachment"}}), "附毒 攻击附带当前生命 10%");
  // In a title an attribute amount keeps one decimal, so 3 reads +3.0; the bare formatter below
  // prints whole numbers without one.
  EXPECT_EQ(_status_title(Json{{"name", "鼓舞"}, {"type", "attribute"}, {"amount", 3}}), "鼓舞 +3.0");
  EXPECT_EQ(_status_title(Json{{"name", "破防"}, {"type", "attribute"}, {"amount", -1.5}}), "破防 -1.5");
  // A shield of zero shows its title with no number.
  EXPECT_EQ(_status_title(Json{{"name", "护盾"}, {"type", "shield"}, {"amount", 0}}), "护体");
  // A shield is also known by its stat when no type is given. Its amount is cut, not rounded: 12.9
  // reads 12.
  EXPECT_EQ(_status_title(Json{{"status_id", "guard"}, {"stat", "shield"}, {"amount", 12.9}}), "护体 12");
  EXPECT_EQ(_signed_attribute_number(0), "0");
  EXPECT_EQ(_signed_attribute_number(2.5), "+2.5");
  // Tiny float noise is dropped, so -6.000001 reads as a whole -6.
  EXPECT_EQ(_signed_attribute_number(-6.000001), "-6");
}

// The side in a result is the one that acted. Damage is worded for the other side and healing for
// the same one, so a player's hit and an enemy's heal both speak of 敌方.
TEST(BattleWording, ResultsInTheLogAndTheCentre) {
  const Json crit = {{"ok", true}, {"side", "player"}, {"damage", 37}, {"crit", true}};
  EXPECT_EQ(_result_hp_line(crit), "敌方共享血量 -37 暴击");
  EXPECT_EQ(_result_center_line(crit), "敌血 -37 暴击");
  EXPECT_EQ(_result_hp_kind(crit), "dmg");
  const Json heal = {{"ok", true}, {"side", "enemy"}, {"healing", 9}};
  EXPECT_EQ(_result_hp_line(heal), "敌方共享血量 +9");
  EXPECT_EQ(_result_center_line(heal), "敌血 +9");
  EXPECT_EQ(_result_hp_kind(heal), "heal");

  // A magic miss against a physical one: the roll is the result's own, else its first hit's.
  const Json magic = {{"attempted_hostile", true}, {"hit", false}, {"hit_detail", {{"hit_type", "magic"}}}};
  const Json physical = {
      {"attempted_hostile", true}, {"hit", false}, {"hits", {{{"hit_detail", {{"hit_type", "physical"}}}}}}};
  const Json magic_hit = {
      {"attempted_hostile", true}, {"hit", false}, {"hits", {{{"hit_detail", {{"hit_type", "magic"}}}}}}};
  EXPECT_EQ(_result_hp_line(magic), "法术未命中");
  EXPECT_EQ(_result_center_line(magic_hit), "法术未命中");
  EXPECT_EQ(_result_hp_line(physical), "物理未命中");

  // A tick of zero still gets a line, and it needs neither a side nor an ok flag.
  EXPECT_EQ(_result_hp_line(Json{{"system_type", "dot"}, {"damage", 0}}), "DOT 0");
  // Without damage or healing the HP line is empty, and the centre line falls back to the status
  // titles.
  const Json pressure = {
      {"ok", true}, {"side", "enemy"}, {"system_type", "pressure"}, {"applied_statuses", {"armor_break"}}};
  EXPECT_EQ(_result_hp_line(pressure), "");
  EXPECT_EQ(_result_status_pills(pressure), std::vector<std::string>{"破防"});
  EXPECT_EQ(_result_extra_line(pressure), "回合开局压制");
  EXPECT_EQ(_result_center_line(pressure), "破防");
  // The dots of the caption stay even when fighter and skill are both missing.
  EXPECT_EQ(_result_caption(pressure), "敌方··");
}

// A pressure result carries the skill's `name` alone, which no catalogue entry has: the words
// take the display name of its id instead.
TEST(BattleWording, APressureResultIsNamedByItsSkillsDisplayName) {
  // Set up before the wording calls, since the display name is looked up in the catalogue by
  // skill_id.
  GameResources resources;
  Json pressure = {{"ok", true},         {"side", "enemy"}, {"system_type", "pressure"}, {"fighter", "林晚知"},
                   {"skill", ""},        {"skill_id", "force_intimidate"}, {"applied_statuses", {"armor_break"}}};
  EXPECT_EQ(_result_caption(pressure), "敌方·林晚知·威压");
  EXPECT_EQ(_action_row(pressure)["skill"], "威压");
  // A name carried by the result wins over the one found through its id.
  pressure["skill"] = "自有名";
  EXPECT_EQ(_result_skill(pressure), "自有名");
  pressure["skill"] = "";
  pressure["skill_id"] = "";
  EXPECT_EQ(_result_skill(pressure), "");

  // Reflected hits are summed, 5 + 7 = 12, while an attachment of zero damage adds no part.
  // Removed statuses go to the pills with 驱散 in front, not to the extra line.
  const Json mixed = {{"ap_change", -1},
                      {"reflections", {{{"damage", 5}}, {{"damage", 7}}}},
                      {"attachments", {{{"damage", 0}}}},
                      {"removed_statuses", {"focus"}}};
  EXPECT_EQ(_result_extra_line(mixed), "AP -1 · 反伤 -12");
  EXPECT_EQ(_result_status_pills(mixed), std::vector<std::string>{"驱散 凝神"});
  EXPECT_EQ(_result_extra_line(Json{{"attachments", {{{"damage", 4}}}}}), "附伤 -4");
}

// A result without an ok flag counts as failed, and the null row tells the caller there is nothing
// to log.
TEST(BattleWording, LogRowsOnlyForSuccessfulResults) {
  EXPECT_TRUE(_action_row(Json{{"ok", false}, {"damage", 3}}).is_null());
  EXPECT_TRUE(_action_row(Json{{"damage", 3}}).is_null());
  // An ordinary row keeps its full set of keys: statuses is an empty list and extra an empty
  // string when there is nothing to say.
  EXPECT_EQ(_action_row(Json{{"ok", true}, {"fighter", "沈甲"}, {"skill", "开山式"}, {"damage", 3}, {"side", "enemy"}}),
            (Json{{"kind", "action"},
                  {"side", "enemy"},
                  {"fighter", "沈甲"},
                  {"skill", "开山式"},
                  {"hp_line", "我方共享血量 -3"},
                  {"hp_kind", "dmg"},
                  {"statuses", Json::array()},
                  {"extra", ""}}));
  // A result without a side is logged as the player's.
  EXPECT_EQ(_action_row(Json{{"ok", true}})["side"], "player");
  EXPECT_EQ(_round_row(2), (Json{{"kind", "round"}, {"round", 2}}));
}

}  // namespace
}  // namespace kh::testing
