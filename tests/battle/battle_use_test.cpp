// One skill use: ordering of effects with misses, rolls, damage bases, resistance, shields,
// reflection and attachments. Draws are scripted where they decide the outcome.
#include <gtest/gtest.h>

#include "battle/battle_formulas.hpp"
#include "battle_fixtures.hpp"
#include "core/rng.hpp"

namespace kh {
namespace {

using namespace battle_test;

// A passive that adds a flat amount to one attribute of its holder's side; the tests use it to set
// a difference or a resistance to a round number.
Json raise(const std::string& id, const std::string& attribute, double amount) {
  return passive(
      id, Json::array({{{"type", "passive_attribute"}, {"attribute", attribute}, {"amount", amount}}}));
}

// The share reflected is per_body × the holder's 体. At 体 25, 0.04 gives back the whole amount and
// 0.004 a tenth of it.
Json mirror(const std::string& id, const std::string& incoming, double per_body) {
  return passive(id, Json::array({{{"type", "passive_reflect"},
                                   {"incoming_damage_type", incoming},
                                   {"coefficient_per_body", per_body}}}));
}

// The base is the coefficient × 体, so 1 means 25 for a default fighter. Without a damage_type the
// effect is physical; extra can set another type, and its keys win over those given here.
Json physical(double coefficient, Json extra = Json::object()) {
  return with(Json{{"type", "damage"}, {"coefficient", coefficient}, {"source_stat", "体"}}, extra);
}

Json heal(double coefficient) {
  return Json{{"type", "heal"}, {"coefficient", coefficient}, {"source_stat", "体"}};
}

Json own_buff(const std::string& id) {
  return apply_status({{"scope", "owner_team"},
                       {"status_id", id},
                       {"name", id},
                       {"kind", "buff"},
                       {"attribute", "critical"},
                       {"amount", 1}});
}

// A foe that dodges 100 points: every physical roll of the player's side hits at 0.5.
Json evasive_foe(Json more_skills = Json::array()) {
  Json skills = Json::array({raise("evasion", "dodge", 100)});
  for (const Json& s : more_skills) skills.push_back(s);
  return fighter("foe", skills);
}

// The sample points fit 1 / (1 + log2(1 + d / 100)) for hits: 300 gives 1 / (1 + 2). The trigger
// chance is 1 minus that: 700 gives 1 - 1/4 = 0.75. At 0 or below a hit is certain and a trigger
// impossible, so no negative value gets through.
TEST(BattleFormulas, CurvesAtTheirSamplePoints) {
  EXPECT_NEAR(battle::hit_chance_from_difference(50), 0.631, 5e-4);
  EXPECT_DOUBLE_EQ(battle::hit_chance_from_difference(100), 0.5);
  EXPECT_DOUBLE_EQ(battle::hit_chance_from_difference(300), 1.0 / 3);
  EXPECT_DOUBLE_EQ(battle::hit_chance_from_difference(0), 1);
  EXPECT_DOUBLE_EQ(battle::hit_chance_from_difference(-20), 1);
  EXPECT_DOUBLE_EQ(battle::trigger_chance(100), 0.5);
  EXPECT_DOUBLE_EQ(battle::trigger_chance(700), 0.75);
  EXPECT_DOUBLE_EQ(battle::trigger_chance(0), 0);
  EXPECT_DOUBLE_EQ(battle::trigger_chance(-5), 0);
}

// Damage is divided by 1 + log2(1 + resistance / 100) and rounded up: 100 against 100 is 100 / 2 =
// 50, and 7 against 50 is 7 / 1.585 = 4.4, so 5. A base of 0 still deals 1.
TEST(BattleUse, ResistanceDividesByTheCurve) {
  struct Case {
    double resistance, base;
    int64_t dealt;
  };
  for (const Case& c : {Case{100, 100, 50}, Case{50, 7, 5}, Case{0, 0, 1}}) {
    BattleState b;
    // Dividing by the user's 体 of 25 makes the effect's base come out as exactly c.base. Criticals
    // are off because one would double it.
    Json bolt =
        skill("bolt", Json::array({physical(c.base / 25, {{"damage_type", "magic"}, {"can_crit", false}})}));
    b.configure(
        Json::array({fighter("a", {bolt})}),
        Json::array({fighter("foe", {raise("ward", "magic_resistance", c.resistance)}, stats(0, 0, 50, 0))}));
    Json result = b.use_player_skill(0, 0);
    EXPECT_EQ(result["hits"][0]["damage_after_resistance"], c.dealt) << c.resistance << " " << c.base;
  }
}

// The heal is worth 1.2 × 25 = 30, but the result reports what was really restored: 10 from 90,
// and 0 from a full pool. Nothing hostile is attempted, so there is no hit chance to report and
// the empty foe list does no harm.
TEST(BattleUse, HealAloneDrawsNothingAndStopsAtThePool) {
  struct Case {
    int64_t hp_before, hp_after, healing;
  };
  for (const Case& c : {Case{50, 80, 30}, Case{90, 100, 10}, Case{100, 100, 0}}) {
    SeededRng seeded(1);
    // Counts the draws while passing them on to a seeded generator, so an unexpected draw would
    // show up as a number above 0.
    CountingRng counter(seeded);
    BattleState b;
    b.draw_from(&counter);
    b.configure(Json::array({fighter("a", {skill("mend", Json::array({heal(1.2)}))})}), Json::array());
    b.player_hp = c.hp_before;
    Json result = b.use_player_skill(0, 0);
    EXPECT_EQ(b.player_hp, c.hp_after);
    EXPECT_EQ(result["healing"], c.healing);
    EXPECT_TRUE(result["hit"].get<bool>());
    EXPECT_FALSE(result["attempted_hostile"].get<bool>());
    EXPECT_FALSE(result.contains("hit_chance"));
    EXPECT_EQ(counter.draws(), 0);
  }
}

// The heal stands before the damage in the list and is still cancelled, so effects cannot simply
// be applied in listed order: the damage rolls have to be settled first.
TEST(BattleUse, MissedDamageCancelsEveryOtherEffect) {
  // A roll hits when it is below the chance, so 0.9 misses at 0.5.
  ScriptedRng rng({0.9});
  BattleState b;
  b.draw_from(&rng);
  Json gamble = skill("gamble", Json::array({heal(1), physical(1), own_buff("won")}), {{"ap", 1}});
  b.configure(Json::array({fighter("a", {gamble})}), Json::array({evasive_foe()}));
  b.player_hp = 50;
  Json result = b.use_player_skill(0, 0);
  EXPECT_TRUE(result["ok"].get<bool>());
  EXPECT_FALSE(result["hit"].get<bool>());
  EXPECT_TRUE(result["attempted_hostile"].get<bool>());
  EXPECT_EQ(result["healing"], 0);
  EXPECT_EQ(result["applied_statuses"], Json::array());
  // For a skill that deals damage the roll is described in each entry of hits, not on the result
  // as a whole.
  EXPECT_FALSE(result.contains("hit_detail"));
  EXPECT_DOUBLE_EQ(result["crit_chance"].get<double>(), 0);
  ASSERT_EQ(result["hits"].size(), 1u);
  const Json& miss = result["hits"][0];
  EXPECT_EQ(miss["hit"], false);
  EXPECT_EQ(miss["damage"], 0);
  EXPECT_DOUBLE_EQ(miss["hit_chance"].get<double>(), 0.5);
  EXPECT_EQ(miss["hit_detail"], (Json{{"hit", false},
                                      {"hit_chance", 0.5},
                                      {"difference", 100.0},
                                      {"roll", 0.9},
                                      {"hit_type", "physical"}}));
  EXPECT_EQ(b.player_hp, 50);
  // A miss still costs the skill's 1 AP, and the fighter has used up its action.
  EXPECT_EQ(b.player_ap, 1);
  EXPECT_TRUE(b.player_team[0]["acted"].get<bool>());
  EXPECT_TRUE(b.player_statuses.empty());
  EXPECT_EQ(rng.real_draws(), 1);  // no critical draw after a miss
}

TEST(BattleUse, OneLandedHitOfTwoAppliesTheRestOnce) {
  // In order: the first hit roll (miss), the second hit roll (hit) and the critical roll of the
  // second hit. The critical number is drawn even though its chance is 0.
  ScriptedRng rng({0.9, 0.1, 0.0});
  BattleState b;
  b.draw_from(&rng);
  Json mark = apply_status({{"scope", "owner_team"},
                            {"status_id", "mark"},
                            {"name", "印"},
                            {"kind", "buff"},
                            {"status_type", "attachment"},
                            {"trigger", "on_direct_hit"},
                            {"percent", 0.1}});
  // The mark stands between the two damage effects, yet its fate does not hang on the miss before
  // it: one landed hit is enough, and it is put on once.
  Json flurry = skill("flurry", Json::array({physical(0), mark, physical(0)}));
  b.configure(Json::array({fighter("a", {flurry})}), Json::array({evasive_foe()}));
  Json result = b.use_player_skill(0, 0);
  ASSERT_EQ(result["hits"].size(), 2u);
  EXPECT_FALSE(result["hits"][0]["hit"].get<bool>());
  EXPECT_TRUE(result["hits"][1]["hit"].get<bool>());
  EXPECT_TRUE(result["hit"].get<bool>());
  // A critical chance of 0 never crits, even on a draw of exactly 0.
  EXPECT_FALSE(result["crit"].get<bool>());
  EXPECT_EQ(result["applied_statuses"], Json::array({"印"}));
  // The hit deals 1 from a base of 0; the mark put on just now strikes ceil(99 × 0.1).
  ASSERT_EQ(result["attachments"].size(), 1u);
  EXPECT_EQ(result["attachments"][0]["damage"], 10);
  EXPECT_EQ(result["attachments"][0]["status_id"], "mark");
  EXPECT_EQ(result["attachments"][0]["damage_type"], "magic");
  EXPECT_EQ(result["damage"], 11);
  EXPECT_EQ(b.enemy_hp, 89);
  EXPECT_EQ(rng.real_draws(), 3);
}

// Were the heal applied first it would find a full pool and restore 0, and the reflection would
// leave 99. A coefficient of 0 still heals 1, just as a base of 0 still deals 1, which is why both
// sides of the sum are 1 here.
TEST(BattleUse, DamageResolvesBeforeAHealListedFirst) {
  // The foe's reflection takes 1 from the full pool and the heal, applied after it, restores it.
  Json drain = skill("drain", Json::array({heal(0), physical(0)}));
  BattleState b;
  b.configure(Json::array({fighter("a", {drain})}),
              Json::array({fighter("foe", {mirror("thorns", "physical", 0.04)})}));
  Json result = b.use_player_skill(0, 0);
  EXPECT_EQ(result["reflections"].size(), 1u);
  EXPECT_EQ(result["healing"], 1);
  EXPECT_EQ(b.player_hp, 100);
}

// With no damage effect to carry the roll, the skill makes one roll for all its effects, and
// hit_detail stands on the result itself. The foe has 2 AP, so taking 3 stops at 0 and ap_change
// reports -2.
TEST(BattleUse, HostileSkillWithoutDamageRollsOnce) {
  struct Case {
    Json skill_keys;
    std::vector<double> draws;
    int foe_ap_after, ap_change, real_draws;
    bool hit;
  };
  Json sever = Json::array({{{"type", "change_ap"}, {"amount", 3}}});
  // The foe's dodge counts only against physical rolls. The default magic roll therefore lands
  // even on 0.5, but it still uses up one draw, unlike hit_type none.
  const Case cases[] = {
      {Json::object(), {0.5}, 0, -2, 1, true},              // a magic roll by default
      {{{"hit_type", "none"}}, {}, 0, -2, 0, true},         // a free hit draws nothing
      {{{"hit_type", "physical"}}, {0.9}, 2, 0, 1, false},  // against the foe's dodge of 100
  };
  for (const Case& c : cases) {
    ScriptedRng rng(c.draws);
    BattleState b;
    b.draw_from(&rng);
    b.configure(Json::array({fighter("a", {skill("sever", sever, c.skill_keys)})}),
                Json::array({evasive_foe()}));
    Json result = b.use_player_skill(0, 0);
    EXPECT_EQ(b.enemy_ap, c.foe_ap_after) << c.skill_keys.dump();
    EXPECT_EQ(result["ap_change"], c.ap_change);
    EXPECT_EQ(result["hit"], c.hit);
    EXPECT_TRUE(result["attempted_hostile"].get<bool>());
    // This is true in every row: a free hit that draws nothing is described as well.
    EXPECT_EQ(result.contains("hit_detail"), c.real_draws > 0 || c.skill_keys.contains("hit_type"));
    EXPECT_EQ(rng.real_draws(), c.real_draws);
  }
}

TEST(BattleUse, ActionModifiersChangeTheRollsOfTheirUse) {
  // force_hit stands after the damage and still forces it; 100 critical points over a foe whose
  // critical resistance equals the user's critical give a chance of 0.5.
  Json sure = skill(
      "sure", Json::array({physical(2),
                           {{"type", "action_modifier"}, {"modifier", "force_hit"}},
                           {{"type", "action_modifier"}, {"modifier", "critical_points"}, {"amount", 100}}}));
  // The passive brings the user's critical to 6, level with the foe's critical resistance, so the
  // 100 points from the modifier are the whole difference.
  Json team = Json::array({fighter("a", {sure, raise("keen", "critical", 6)})});
  struct Case {
    double crit_draw;
    bool crit;
    int64_t dealt;
  };
  // A base of 2 × 体 25 = 50, doubled by a critical, against a physical resistance of 6.
  for (const Case& c : {Case{0.4, true, 93}, Case{0.6, false, 47}}) {
    ScriptedRng rng({c.crit_draw});
    BattleState b;
    b.draw_from(&rng);
    b.configure(team, Json::array({evasive_foe()}));
    Json hit = b.use_player_skill(0, 0)["hits"][0];
    EXPECT_EQ(hit["hit_detail"],
              (Json{{"hit", true}, {"hit_chance", 1.0}, {"difference", 0.0}, {"forced", true}}));
    EXPECT_DOUBLE_EQ(hit["crit_chance"].get<double>(), 0.5);
    EXPECT_EQ(hit["crit"], c.crit);
    EXPECT_EQ(hit["damage_after_resistance"], c.dealt);
    // The one draw is for the critical; a forced hit makes no hit roll.
    EXPECT_EQ(rng.real_draws(), 1);
  }
}

TEST(BattleUse, NoCriticalDrawWhenTheEffectCannotCrit) {
  // The second number is a spare: a critical draw would take it and raise the count to 2.
  ScriptedRng rng({0.1, 0.2});
  BattleState b;
  b.draw_from(&rng);
  b.configure(
      Json::array({fighter("a", {skill("plain", Json::array({physical(1, {{"can_crit", false}})}))})}),
      Json::array({fighter("foe")}));
  Json hit = b.use_player_skill(0, 0)["hits"][0];
  EXPECT_TRUE(hit["hit"].get<bool>());
  EXPECT_EQ(rng.real_draws(), 1);
}

// The first effect takes no draws, so both numbers go to the second. The battle is already won,
// but the second effect runs to its end and is reflected from its own damage, not from the 0 taken
// from the empty pool. The total is the 100 the pool held, not the 1000 dealt.
TEST(BattleUse, AKillDoesNotStopTheNextDamageEffect) {
  ScriptedRng rng({0.1, 0.5});
  BattleState b;
  b.draw_from(&rng);
  Json finish = skill("finish", Json::array({true_damage(1000), physical(1)}));
  b.configure(Json::array({fighter("a", {finish})}),
              Json::array({fighter("foe", {mirror("thorns", "physical", 0.04)})}));
  Json result = b.use_player_skill(0, 0);
  EXPECT_EQ(b.winner, "player");
  ASSERT_EQ(result["hits"].size(), 2u);
  EXPECT_EQ(result["hits"][1]["damage"], 0);  // the pool is already empty
  EXPECT_EQ(result["hits"][1]["reflections"].size(), 1u);
  EXPECT_EQ(result["damage"], 100);
  EXPECT_EQ(rng.real_draws(), 2);  // its hit and critical draws are still made
}

// The new shield takes 20 of the 35 and is used up and removed; the old one takes the other 15 and
// keeps 15 of its 30. The other way round, 30 and 5 would be taken and the new one would remain.
TEST(BattleUse, ShieldsAbsorbNewestFirst) {
  Json guard = skill(
      "guard",
      Json::array({
          apply_status(
              {{"status_id", "old"}, {"status_type", "shield"}, {"amount", 30}, {"duration_rounds", 3}}),
          apply_status(
              {{"status_id", "new"}, {"status_type", "shield"}, {"amount", 20}, {"duration_rounds", 3}}),
      }),
      {{"hit_type", "none"}});
  Json blow = skill("blow", Json::array({true_damage(35)}));
  BattleState b;
  b.configure(Json::array({fighter("a", {guard}), fighter("b", {blow})}),
              Json::array({fighter("foe", {mirror("thorns", "true", 0.04)})}));
  b.use_player_skill(0, 0);
  Json hit = b.use_player_skill(1, 0)["hits"][0];
  EXPECT_EQ(hit["damage"], 0);
  EXPECT_EQ(hit["shield_absorbed"], 35);
  EXPECT_EQ(hit["damage_after_resistance"], 35);
  EXPECT_EQ(b.enemy_hp, 100);
  ASSERT_EQ(b.enemy_statuses.size(), 1u);
  EXPECT_EQ(b.enemy_statuses[0]["status_id"], "old");
  EXPECT_DOUBLE_EQ(b.enemy_statuses[0]["amount"].get<double>(), 15);
  // The reflection is computed from the 35 before shields: ceil(35 × 1) against resistance 12.
  ASSERT_EQ(hit["reflections"].size(), 1u);
  EXPECT_EQ(hit["reflections"][0]["damage"], 31);
  EXPECT_EQ(hit["reflections"][0]["source_skill_id"], "thorns");
  EXPECT_EQ(hit["reflections"][0]["damage_type"], "physical");
  // The pool of the two fighters is 200 and their physical resistance adds up to 12: 35 / 1.163 =
  // 30.1, so 31 are lost.
  EXPECT_EQ(b.player_hp, 169);
}

// The shields are met newest first, so cursed and cracked come before sound. Both are removed
// without taking part in the sum, and sound absorbs all 7 and keeps 3. Had cracked absorbed its
// 0.5, sound would hold 3.5.
TEST(BattleUse, ShieldsWorthLessThanOneOnlyLeave) {
  Json guard = skill("guard",
                     Json::array({
                         apply_status({{"status_id", "sound"}, {"status_type", "shield"}, {"amount", 10}}),
                         apply_status({{"status_id", "cracked"}, {"status_type", "shield"}, {"amount", 0.5}}),
                         apply_status({{"status_id", "cursed"}, {"status_type", "shield"}, {"amount", -5}}),
                     }),
                     {{"hit_type", "none"}});
  BattleState b;
  b.configure(
      Json::array({fighter("a", {guard}), fighter("b", {skill("blow", Json::array({true_damage(7)}))})}),
      Json::array({fighter("foe")}));
  b.use_player_skill(0, 0);
  Json hit = b.use_player_skill(1, 0)["hits"][0];
  EXPECT_EQ(hit["shield_absorbed"], 7);
  EXPECT_EQ(b.enemy_hp, 100);  // a negative shield adds no damage
  ASSERT_EQ(b.enemy_statuses.size(), 1u);
  EXPECT_DOUBLE_EQ(b.enemy_statuses[0]["amount"].get<double>(), 3);
}

// The damage type decides three things at once: which roll is made, which resistance applies and
// which reflection answers. The foe carries one mirror for each type, so a single reflection shows
// that the other two stayed silent.
TEST(BattleUse, DamageTypesChooseRollResistanceAndReflection) {
  struct Case {
    std::string damage_type;
    std::string roll;
    int64_t dealt;
    std::string reflected_by;
  };
  // A type that is neither physical nor magic, such as thunder, rolls as physical but meets no
  // resistance, so its 4 × 25 = 100 arrive whole.
  const Case cases[] = {
      {"physical", "physical", 93, "mirror_physical"},  // 100 against 6
      {"magical", "magic", 50, "mirror_magic"},         // 100 against 100
      {"thunder", "physical", 100, "mirror_thunder"},   // no resistance at all
  };
  Json foe =
      fighter("foe", {raise("ward", "magic_resistance", 100), mirror("mirror_physical", "physical", 0.004),
                      mirror("mirror_magic", "magical", 0.004), mirror("mirror_thunder", "thunder", 0.004)});
  for (const Case& c : cases) {
    BattleState b;
    Json strike =
        skill("strike", Json::array({physical(4, {{"damage_type", c.damage_type}, {"can_crit", false}})}));
    b.configure(Json::array({fighter("a", {strike})}), Json::array({foe}));
    Json result = b.use_player_skill(0, 0);
    const Json& hit = result["hits"][0];
    EXPECT_EQ(hit["hit_detail"]["hit_type"], c.roll) << c.damage_type;
    EXPECT_EQ(hit["damage_after_resistance"], c.dealt) << c.damage_type;
    ASSERT_EQ(hit["reflections"].size(), 1u) << c.damage_type;
    EXPECT_EQ(hit["reflections"][0]["source_skill_id"], c.reflected_by);
    // The older word magical is turned into magic, in the result as well as when the foe's passive
    // is matched.
    EXPECT_EQ(result["damage_type"], c.damage_type == "magical" ? "magic" : c.damage_type);
  }
}

TEST(BattleUse, ReflectionBaseTakesItsCeilingWithATolerance) {
  // 250 × (0.003 × 12) is 9.000000000000002 in doubles: the base is 9, not 10.
  BattleState b;
  b.configure(Json::array({fighter("a", {skill("blow", Json::array({true_damage(250)}))})}),
              Json::array({fighter("foe", {mirror("thorns", "true", 0.003)}, stats(0, 0, 12, 0))}));
  // The reflections of all hits are also gathered on the result itself, so they can be read
  // without going through hits.
  Json reflection = b.use_player_skill(0, 0)["reflections"][0];
  EXPECT_EQ(reflection["damage_after_resistance"], 9);  // ceil(9 / L(6)); a base of 10 gives 10
}

// The damage is of type true, so no resistance blurs the numbers and dealt is the rounded base,
// with a minimum of 1. The user has 力 10, 技 20, 体 25 and 心 0.
TEST(BattleUse, DamageBases) {
  struct Case {
    const char* label;
    Json effect_keys;
    Json foes;
    int foe_statuses;
    int64_t dealt;
  };
  Json strong_foes =
      Json::array({fighter("x", {}, stats(30, 0, 25, 10)), fighter("y", {}, stats(50, 0, 25, 0))});
  // Borrowing takes the highest value of the sampled stat among the foes, 力 unless told otherwise,
  // times 0.5 + 技 / 100 of the user, here 0.7: 50 gives 35, and 心 10 gives 7. Without foes the
  // base is 0 and the minimum of 1 applies. A coefficient without a stat uses 力: 1.5 × 10 = 15.
  const Case cases[] = {
      {"borrow the foes' best 力", {{"base_mode", "borrow_max"}}, strong_foes, 0, 35},  // round(50 × 0.7)
      {"borrow another stat", {{"base_mode", "borrow_max"}, {"sample_stat", "心"}}, strong_foes, 0, 7},
      {"borrow from nobody", {{"base_mode", "borrow_max"}}, Json::array(), 0, 1},
      {"count the foe's statuses", {{"base_mode", "status_count"}}, strong_foes, 2, 20},  // 2 × 0.5 × 技 20
      {"no coefficient", Json::object(), strong_foes, 0, 1},
      {"coefficient on 力", {{"coefficient", 1.5}}, strong_foes, 0, 15},
      {"stat by its older key", {{"coefficient", 1}, {"source_stat", "dex"}}, strong_foes, 0, 20},
  };
  // Two different ids are needed: the same id twice from one skill and fighter would refresh one
  // entry, and the count would be 1.
  Json hex =
      skill("hex", Json::array({apply_status({{"status_id", "one"}}), apply_status({{"status_id", "two"}})}),
            {{"hit_type", "none"}});
  for (const Case& c : cases) {
    Json effect =
        with(Json{{"type", "damage"}, {"damage_type", "true"}, {"hit_type", "none"}, {"can_crit", false}},
             c.effect_keys);
    BattleState b;
    b.configure(Json::array({fighter("a", {skill("s", Json::array({effect}))}, stats(10, 20, 25, 0)),
                             fighter("b", {hex})}),
                c.foes);
    // The statuses must be on the foe before the skill under test counts them.
    if (c.foe_statuses) b.use_player_skill(1, 0);
    ASSERT_EQ(static_cast<int>(b.enemy_statuses.size()), c.foe_statuses);
    EXPECT_EQ(b.use_player_skill(0, 0)["hits"][0]["damage_after_resistance"], c.dealt) << c.label;
  }
}

TEST(BattleUse, NearestWholeRoundsWithATolerance) {
  // 25 × (0.5 + 8 / 100) and 0.58 × 25 are both 14.499999999999998 in doubles: 14.5, so 15.
  Json borrow{{"type", "damage"},  {"damage_type", "true"}, {"hit_type", "none"},
              {"can_crit", false}, {"base_mode", "borrow_max"}};
  // The effect names no stat; its user has 25 in both 体 and 心, so 0.58 gives the same product for
  // either.
  Json mend{{"type", "heal"}, {"coefficient", 0.58}};
  BattleState b;
  b.configure(Json::array({fighter("a", {skill("borrow", Json::array({borrow}))}, stats(0, 8, 25, 0)),
                           fighter("b", {skill("mend", Json::array({mend}))}, stats(0, 0, 25, 25))}),
              Json::array({fighter("foe", {}, stats(25, 0, 25, 0))}));
  EXPECT_EQ(b.use_player_skill(0, 0)["hits"][0]["damage_after_resistance"], 15);
  // The pool has to have room for 15, or the heal would be cut short and the rounding could not be
  // seen.
  b.player_hp = 100;
  EXPECT_EQ(b.use_player_skill(1, 0)["healing"], 15);
}

// Both marks lie on the player's side and would fire on an ordinary hit. After the blow that ends
// the battle the first one still fires, for 0 as the pool is empty, and the second is not reached.
TEST(BattleUse, DecidingHitLetsOnlyTheFirstAttachmentFire) {
  auto mark = [](const std::string& id) {
    return apply_status({{"scope", "owner_team"},
                         {"status_id", id},
                         {"trigger", "on_direct_hit"},
                         {"percent", 0.5},
                         {"duration_rounds", 3}});
  };
  Json marks = skill("marks", Json::array({mark("one"), mark("two")}));
  BattleState b;
  b.configure(
      Json::array({fighter("a", {marks}), fighter("b", {skill("end", Json::array({true_damage(500)}))})}),
      Json::array({fighter("foe")}));
  b.use_player_skill(0, 0);
  Json result = b.use_player_skill(1, 0);
  EXPECT_EQ(b.winner, "player");
  ASSERT_EQ(result["attachments"].size(), 1u);
  EXPECT_EQ(result["attachments"][0]["status_id"], "one");
  EXPECT_EQ(result["attachments"][0]["damage"], 0);
}

}  // namespace
}  // namespace kh
