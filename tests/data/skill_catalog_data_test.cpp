// The shipped skill catalogue: complete, labelled, drawn, and using the battle engine as the
// engine reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "battle/battle_records.hpp"
#include "data/game_data.hpp"

using kh::Json;
using kh::SkillCatalog;

namespace {

// Gives each test the catalogue in two forms: skills_ is the list SkillCatalog hands out, and
// file_ is the raw JSON from the same path, needed for sections beside the skills such as
// trait_labels. Members are built in declaration order, so resources_ exists before either is read
// and is destroyed after both; keep it first.
class ShippedCatalog : public ::testing::Test {
 protected:
  kh::testing::GameResources resources_;
  Json skills_ = SkillCatalog::all_skills();
  Json file_ = kh::testing::read_json_file(std::string(KH_RESOURCE_DIR) + "/" +
                                           std::string(SkillCatalog::CATALOG_PATH));
};

std::string text(const Json& object, const char* key) { return kh::read_text(object, key); }

// Stops at the first effect that passes. The test also receives the skill that owns the effect, so
// properties of the skill itself can be asked about. Such a question is put once per effect, so a
// skill with an empty effects list is never counted.
bool any_effect(const Json& skills, const std::function<bool(const Json&, const Json&)>& test) {
  for (const Json& skill : skills)
    for (const Json& effect : kh::read_array(skill, "effects"))
      if (test(skill, effect)) return true;
  return false;
}

// The numbers written in a text (digits, with an optional decimal part), in order.
std::vector<double> numbers_in(const std::string& line) {
  std::vector<double> numbers;
  for (size_t i = 0; i < line.size();) {
    // The cast matters because the texts hold UTF-8: where char is signed, those bytes are
    // negative, and isdigit is undefined for negative values other than EOF.
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    // A dot belongs to the number only when a digit follows it, so "1.5" is read whole, while a
    // full stop after "3" stays outside. A minus sign is skipped like other text, so "-0.4" yields
    // 0.4.
    while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) ||
                                 (line[end] == '.' && end + 1 < line.size() &&
                                  std::isdigit(static_cast<unsigned char>(line[end + 1])))))
      ++end;
    numbers.push_back(std::stod(line.substr(i, end - i)));
    i = end;
  }
  return numbers;
}

// A number as effect texts write it: 0.4 for −0.4, 3 for 3.0.
std::string number_text(double value) {
  char buffer[32];
  // Rounding hides binary noise: 100 * 0.07 is held as slightly more than 7 and must still be
  // written as "7". The sign is dropped because numbers_in never reads one.
  std::snprintf(buffer, sizeof buffer, "%.4f", std::round(std::fabs(value) * 1e4) / 1e4);
  std::string s = buffer;
  // The format always writes a dot and four decimals, so stripping zeros stops at the dot at the
  // latest. "100.0000" becomes "100." and then "100", keeping the zeros of the whole part, and
  // "0.4000" becomes "0.4".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

TEST_F(ShippedCatalog, ValidatesWithoutFaults) {
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the reported faults.
  EXPECT_EQ(SkillCatalog::validate_catalog(), std::vector<std::string>{});
  EXPECT_EQ(skills_.size(), static_cast<size_t>(SkillCatalog::EXPECTED_SKILL_COUNT));
}

TEST_F(ShippedCatalog, HoldsEverySkillTheProgramNames) {
  const std::vector<std::string> named = {
      // starters
      "force_basic_slash", "tech_borrow_strength", "body_mountain_shake", "heart_magic_bolt",
      // built-in rival roster
      "force_find_opening", "tech_debuff_physical_resistance", "body_passive_physical_resistance",
      "force_take_opening", "force_break_formation", "heart_erosion",
      // sample teams
      "tech_buff_critical", "heart_heal", "heart_vital_mark", "force_heavy_slash",
      "force_steady_strike", "tech_exploit_status", "body_reflect_physical", "heart_magic_blast",
      "heart_ap_sever"};
  // Each record holds an id and nothing else, so the display name has to come from the catalogue.
  // The placeholder name 未名招式 counts as not found.
  for (const std::string& id : named)
    EXPECT_NE(SkillCatalog::display_name(SkillCatalog::resolve({{"id", id}})), "未名招式") << id;
  // A founder's starter belongs to the stat it is given for, and needs no threshold.
  for (size_t i = 0; i < 4; ++i) {
    // The two starter tables are parallel: entry i of one must be the skill for the stat at entry
    // i of the other, so reordering just one of them fails here.
    const Json starter = SkillCatalog::resolve({{"id", SkillCatalog::STARTER_DAMAGE_BY_STAT[i]}});
    EXPECT_EQ(text(starter, "stat"), SkillCatalog::STARTER_STAT_ORDER[i]);
    EXPECT_EQ(SkillCatalog::threshold_value(starter), 0);
  }
}

TEST_F(ShippedCatalog, EveryIconIsRegisteredUnderTheIconRootAndDrawn) {
  std::set<std::string> paths;
  std::vector<std::string> missing;
  for (const Json& skill : skills_) {
    const std::string icon = text(skill, "icon");
    // The registry and the icon folder-and-file keys name the same picture.
    EXPECT_EQ(icon, std::string(SkillCatalog::ICON_ROOT) + "/" + text(skill, "icon_set") + "/" +
                        text(skill, "icon_file"))
        << text(skill, "id");
    // The set refuses a path it already holds, so the second skill to use a picture is the one
    // that fails.
    EXPECT_TRUE(paths.insert(icon).second) << "shared icon " << icon;
    // Missing pictures are collected first because their meaning depends on the total: if all are
    // missing the test is skipped, if some are missing it fails with the list. The path and
    // sharing checks in this loop have run by then, and their failures stand even when the test
    // ends as skipped.
    if (!kh::file_exists(std::string(KH_RESOURCE_DIR) + "/" + icon)) missing.push_back(icon);
  }
  // The pictures are drawn by the build's art generator; until it draws any, there is nothing
  // to hold the catalogue against.
  if (missing.size() == skills_.size()) GTEST_SKIP() << "no skill icon is drawn yet";
  EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST_F(ShippedCatalog, EveryTraitHasALabel) {
  const Json& labels = kh::read_object(file_, "trait_labels");
  for (const Json& skill : skills_) {
    // Without this check a skill with no traits would pass unnoticed, since the loop below would
    // have nothing to look at.
    EXPECT_FALSE(kh::read_array(skill, "traits").empty()) << text(skill, "id");
    for (const Json& trait : kh::read_array(skill, "traits"))
      EXPECT_FALSE(kh::read_text(labels, kh::to_text(trait)).empty()) << kh::to_text(trait);
  }
}

// Every mechanism the battle engine offers is used by at least one skill, in the form the
// engine reads it.
TEST_F(ShippedCatalog, UsesEveryMechanismOfTheBattleEngine) {
  using Test = std::function<bool(const Json&, const Json&)>;
  // The returned test outlives this call, so it copies both pointers. That is enough as long as
  // string literals are passed, because they last for the whole program.
  auto effect_is = [](const char* key, const char* value) {
    return Test([=](const Json&, const Json& e) { return text(e, key) == value; });
  };
  auto skill_is = [](const char* key, const char* value) {
    return Test([=](const Json& s, const Json&) { return text(s, key) == value; });
  };
  // Each name is printed when its test finds no match. The defaults decide what a missing key
  // means: can_crit defaults to true, so just an effect that turns it off counts, while all and
  // healing_escalation default to false and have to be set. The kind tested here is the effect's,
  // buff or debuff, not the skill's active or passive.
  const std::vector<std::pair<std::string, Test>> mechanisms = {
      {"damage", effect_is("type", "damage")},
      {"heal", effect_is("type", "heal")},
      {"apply_status", effect_is("type", "apply_status")},
      {"change_ap", effect_is("type", "change_ap")},
      {"remove_statuses", effect_is("type", "remove_statuses")},
      {"action_modifier", effect_is("type", "action_modifier")},
      {"passive_attribute", effect_is("type", "passive_attribute")},
      {"passive_reflect", effect_is("type", "passive_reflect")},
      {"passive_turn_start_debuff", effect_is("type", "passive_turn_start_debuff")},
      {"physical damage", effect_is("damage_type", "physical")},
      {"magic damage", effect_is("damage_type", "magic")},
      {"borrow_max", effect_is("base_mode", "borrow_max")},
      {"status_count", effect_is("base_mode", "status_count")},
      {"force_hit", effect_is("modifier", "force_hit")},
      {"critical_points", effect_is("modifier", "critical_points")},
      {"hit_type always", effect_is("hit_type", "always")},
      {"skill hit_type none", skill_is("hit_type", "none")},
      {"skill hit_type physical", skill_is("hit_type", "physical")},
      {"skill hit_type magic", skill_is("hit_type", "magic")},
      {"no critical",
       [](const Json&, const Json& e) { return !kh::read_bool(e, "can_crit", true); }},
      {"subtract AP", effect_is("operation", "subtract")},
      {"add AP", effect_is("operation", "add")},
      {"dispel buffs", effect_is("status_kind", "buff")},
      {"cleanse debuffs", effect_is("status_kind", "debuff")},
      {"remove all", [](const Json&, const Json& e) { return kh::read_bool(e, "all", false); }},
      {"buff", effect_is("kind", "buff")},
      {"debuff", effect_is("kind", "debuff")},
      {"attribute status", effect_is("status_type", "attribute")},
      {"shield", effect_is("status_type", "shield")},
      {"dot", effect_is("status_type", "dot")},
      {"attachment", effect_is("status_type", "attachment")},
      {"reflect magic", effect_is("incoming_damage_type", "magic")},
      {"reflect physical", effect_is("incoming_damage_type", "physical")},
      {"healing escalation",
       [](const Json& s, const Json&) { return kh::read_bool(s, "healing_escalation", false); }},
  };
  // The tests are independent, so one effect can satisfy several: a physical damage effect covers
  // both "damage" and "physical damage".
  for (const auto& [name, test] : mechanisms) EXPECT_TRUE(any_effect(skills_, test)) << name;
  // The sets are compared whole, so a listed picture that no skill uses fails, and so does a
  // picture used by a skill but not listed here.
  std::set<std::string> pictures;
  for (const Json& skill : skills_) pictures.insert(text(skill, "battle_effect"));
  EXPECT_EQ(pictures, (std::set<std::string>{"physical_slash", "magic_swirl", "critical_burst",
                                             "healing_wave", "guard_seal", "debuff_curse"}));
}

TEST_F(ShippedCatalog, EffectsHaveTheShapesTheEngineReads) {
  for (const Json& skill : skills_) {
    const std::string id = text(skill, "id");
    const bool passive = text(skill, "kind") == "passive";
    // A misspelt kind is treated as not passive and then fails the comparison with "active". A
    // missing ap reads as 0 and fails the lower bound.
    if (!passive) {
      EXPECT_EQ(text(skill, "kind"), "active") << id;
      EXPECT_GE(kh::read_int(skill, "ap", 0), 1) << id;
      EXPECT_LE(kh::read_int(skill, "ap", 0), 4) << id;
    }
    for (const Json& effect : kh::read_array(skill, "effects")) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test. Both sides must agree: a heal on a passive skill fails, and so does passive_reflect
      // on an active one.
      const std::string type = text(effect, "type");
      // Passive effects are read only on passive skills and nothing else is read there.
      EXPECT_EQ(passive, type.rfind("passive_", 0) == 0) << id << " " << type;
      const std::string status_type = text(effect, "status_type");
      if (status_type == "dot") {
        EXPECT_EQ(text(effect, "trigger"), "target_turn_start") << id;
      }
      if (status_type == "attachment") {
        EXPECT_EQ(text(effect, "trigger"), "on_direct_hit") << id;
        EXPECT_EQ(text(effect, "scope"), "owner_team") << id;  // fires from its holder's hits
      }
      // Dots and attachments always come through here, since their trigger was required above. A
      // missing percent reads as 0 and fails.
      if (!text(effect, "trigger").empty()) {
        EXPECT_GT(kh::read_real(effect, "percent", 0), 0) << id;
      }
      if (status_type == "shield") {
        EXPECT_EQ(text(effect, "status_id").rfind("shield_", 0), 0u) << id;
      }
      if (status_type == "attribute" || type == "passive_attribute") {
        // The list is the engine's own, so an attribute key added there is accepted here without a
        // change to the test.
        const auto& keys = kh::battle::kAttributeKeys;
        EXPECT_NE(std::find(keys.begin(), keys.end(), text(effect, "attribute")), keys.end())
            << id << " " << text(effect, "attribute");
      }
      // A status or attribute that scales names its stat; the engine's default is 体.
      if (kh::has_key(effect, "coefficient")) {
        EXPECT_FALSE(text(effect, "source_stat").empty()) << id;
      }
    }
  }
}

// The effect text states the numbers the effects hold, and no others.
TEST_F(ShippedCatalog, EffectTextsStateTheEffectsNumbers) {
  for (const Json& skill : skills_) {
    // Sets ignore order and repeats, so a number shared by two effects need be written only once.
    // A coefficient of -0.4 with a percent of 0.15 gives {"0.4", "15"}; a text that also mentions
    // 2 fails, and so does one that leaves out 15.
    std::set<std::string> held;
    for (const Json& effect : kh::read_array(skill, "effects")) {
      for (const char* key : {"coefficient", "amount", "duration_rounds", "count"})
        if (kh::has_key(effect, key)) held.insert(number_text(kh::read_real(effect, key, 0)));
      for (const char* key : {"percent", "coefficient_per_body"})  // written as percentages
        if (kh::has_key(effect, key)) held.insert(number_text(100 * kh::read_real(effect, key, 0)));
      if (text(effect, "base_mode") == "borrow_max")
        held.insert({"0.5", "100"});  // the engine's rule
    }
    if (kh::read_bool(skill, "healing_escalation", false)) held.insert("1");  // cost +1 per use
    std::set<std::string> stated;
    const std::string line = text(skill, "effect_text");
    // Sending the parsed numbers through number_text gives both sides one spelling, so "3.0" in a
    // text matches a held 3.
    for (double value : numbers_in(line)) stated.insert(number_text(value));
    EXPECT_EQ(stated, held) << text(skill, "id") << ": " << line;
  }
}

// Each stat offers actives and passives, skills a new clan can learn and skills behind rising
// thresholds, so the study picker and insights have choices at every stage.
TEST_F(ShippedCatalog, EveryStatHasChoicesAtEveryStage) {
  for (std::string_view stat : SkillCatalog::STARTER_STAT_ORDER) {
    int actives = 0, passives = 0, open = 0;
    std::set<int64_t> thresholds;
    for (const Json& skill : skills_) {
      if (text(skill, "stat") != stat) continue;
      (text(skill, "kind") == "passive" ? passives : actives)++;
      const int64_t threshold = SkillCatalog::threshold_value(skill);
      if (threshold == 0) ++open;
      // Only distinct thresholds count towards the minimum of twelve, with 0 as one of them;
      // several skills behind the same threshold add one.
      thresholds.insert(threshold);
      EXPECT_LE(threshold, 45) << text(skill, "id");  // within reach of a raised member
    }
    EXPECT_GE(actives, 12) << stat;
    EXPECT_GE(passives, 4) << stat;
    EXPECT_GE(open, 3) << stat;
    EXPECT_GE(thresholds.size(), 12u) << stat;
    // The ranges overlap: 10 accepts thresholds 1 to 15, 20 accepts 11 to 25, and 40 accepts 31 to
    // 45, up to the limit checked above. A threshold of 12 therefore serves two steps, while 0
    // serves none.
    for (int64_t step : {10, 20, 30, 40})  // a skill opens in every band of ten
      EXPECT_TRUE(std::any_of(thresholds.begin(), thresholds.end(),
                              [&](int64_t t) { return t > step - 10 && t <= step + 5; }))
          << stat << step;
  }
}
