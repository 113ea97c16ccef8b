// Setting up a battle, team attributes, validation, costs, rounds and the winner.
#include <gtest/gtest.h>

#include "battle_fixtures.hpp"
#include "core/rng.hpp"

namespace kh {
namespace {

using namespace battle_test;

Json ids_of(const Json& team) {
  Json ids = Json::array();
  for (const Json& f : team) ids.push_back(f["id"]);
  return ids;
}

// Fighters are handled from left to right, and a missing or repeated id becomes the side's name
// plus the fighter's index. In the third case the second x takes player-1, so the fighter that was
// given player-1 finds it taken and becomes player-2.
TEST(BattleSetup, FighterIdsAreMadeUniquePerSide) {
  struct Case {
    Json given;
    Json expected;
  };
  const Case cases[] = {
      {Json::array({{{"id", "3-male"}}, {{"id", "3-male"}}}), Json::array({"3-male", "player-1"})},
      {Json::array({{{"id", ""}}, {{"id", "player-0"}}}), Json::array({"player-0", "player-1"})},
      {Json::array({{{"id", "x"}}, {{"id", "x"}}, {{"id", "player-1"}}}),
       Json::array({"x", "player-1", "player-2"})},
      // A fighter that is not a record counts as an empty one and keeps its place.
      {Json::array({42, {{"id", "a"}}}), Json::array({"player-0", "a"})},
  };
  for (const Case& c : cases) {
    BattleState b;
    // Both sides get the same records, yet only the player's are compared; the enemy's prefix is
    // checked at the end.
    b.configure(c.given, c.given);
    EXPECT_EQ(ids_of(b.player_team), c.expected) << c.given.dump();
    EXPECT_TRUE(b.player_team[0].is_object());
    EXPECT_FALSE(b.player_team[0]["acted"].get<bool>());
  }
  BattleState b;
  b.configure(Json::array(), Json::array({Json::object(), Json::object()}));
  EXPECT_EQ(ids_of(b.enemy_team), Json::array({"enemy-0", "enemy-1"}));
}

TEST(BattleSetup, EntriesThatAreNotRecordsKeepTheirPlace) {
  BattleState b;
  // The strike draws nothing and deals exactly 10: the coefficient is 10 / 25 = 0.4, times the 25
  // of 体.
  Json strike = skill("strike", Json::array({true_damage(10)}), {{"ap", 1}});
  b.configure(Json::array({"not a fighter", fighter("a", {7, strike})}), Json::array({fighter("foe")}));
  // The whole record is compared: besides the id and the flag, nothing is filled in, neither stats
  // nor skills.
  EXPECT_EQ(b.player_team[0], (Json{{"id", "player-0"}, {"acted", false}}));
  // A skill entry that is no record stays as given and is an invalid skill of cost 8; the
  // strike stays at index 1.
  EXPECT_EQ(b.player_team[1]["skills"][0], 7);
  EXPECT_EQ(b.can_player_use(1, 0), (Json{{"ok", false}, {"reason", "invalid_skill"}}));
  EXPECT_EQ(b.player_skill_cost_details(1, 0), (Json{{"total", 8}}));
  EXPECT_EQ(b.player_skill_cost(1, 1), 1);
  // The fighter exists, as its place was kept, but has no skills, so the skill is refused and not
  // the fighter.
  EXPECT_EQ(b.can_player_use(0, 0)["reason"], "invalid_skill");
  EXPECT_EQ(b.use_player_skill(1, 1)["damage"], 10);
}

// The pool is rounded down to a whole number and is at least 1, so even an empty side or a team
// that is no list starts with a point to lose. For 体 40.3 it is 161.2, cut to 161.
TEST(BattleSetup, PoolIsFourTimesTheSummedBody) {
  struct Case {
    Json team;
    // Needs 64 bits: the largest case, 4 × 1e9, does not fit a 32-bit integer.
    int64_t pool;
  };
  const Case cases[] = {
      {Json::array({fighter("a", {}, stats(0, 0, 40.3, 0))}), 161},
      {Json::array({fighter("a", {}, stats(0, 0, 0, 0))}), 1},
      {Json::array(), 1},
      {"not a list", 1},
      // Stats carry one decimal: 4 × (10.1 + 10.2 + 9.7) is 120, not 119.
      {Json::array({fighter("a", {}, stats(0, 0, 10.1, 0)), fighter("b", {}, stats(0, 0, 10.2, 0)),
                    fighter("c", {}, stats(0, 0, 9.7, 0))}),
       120},
      {Json::array({{{"stats", {{"con", 10}}}}}), 40},   // the older key is read in its place
      {Json::array({{{"stats", {{"体", 1e300}}}}}), 4000000000},  // out of range stands at 1e9
      {Json::array({{{"stats", {{"体", -1e300}}}}}), 1},
  };
  for (const Case& c : cases) {
    BattleState b;
    b.configure(c.team, c.team);
    EXPECT_EQ(b.player_max_hp, c.pool) << c.team.dump();
    EXPECT_EQ(b.player_hp, c.pool);
    EXPECT_EQ(b.enemy_max_hp, c.pool);
  }
}

// The three strengths add up to a hair under 32 in binary, so a quarter of them is just below 8. A
// plain floor would give 7; the tolerance gives 8. It must not lift real fractions, though: 0.25 ×
// 30 = 7.5 still becomes 7.
TEST(BattleSetup, InitialAttributesFloorWithATolerance) {
  BattleState b;
  Json team = Json::array({fighter("a", {}, stats(10.1, 20, 30, 40)), fighter("b", {}, stats(10.2, 0, 0, 0)),
                           fighter("c", {}, stats(11.7, 0, 0, 0))});
  b.configure(team, Json::array());
  Json a = b.initial_attributes("player");
  ASSERT_EQ(a.size(), 16u);
  EXPECT_DOUBLE_EQ(a["physical_penetration"].get<double>(), 8);  // 0.25 × 31.999999999999996
  EXPECT_DOUBLE_EQ(a["physical_resistance"].get<double>(), 7);
  EXPECT_DOUBLE_EQ(a["magic_penetration"].get<double>(), 6);
  EXPECT_DOUBLE_EQ(a["magic_accuracy"].get<double>(), 6);
  EXPECT_DOUBLE_EQ(a["critical"].get<double>(), 5);
  EXPECT_DOUBLE_EQ(a["max_hp"].get<double>(), 120);
  // Without passives and statuses the current attributes equal the initial ones.
  EXPECT_EQ(a, b.team_attributes("player"));
  // A side name other than "player" is read as the enemy.
  EXPECT_EQ(b.team_attributes("anything"), b.team_attributes("enemy"));
}

// The fighter's 体 of 80 gives a base of 320 for max_hp and 20 for physical resistance. The passive
// counts from the start, the two statuses only after the skill is used.
TEST(BattleSetup, AttributesAddPassivesAndStatusesButNeverGoBelowZero) {
  Json buff = skill("brace", Json::array({
                                 apply_status({{"scope", "owner_team"},
                                               {"status_id", "hp"},
                                               {"name", "固本"},
                                               {"attribute", "max_hp"},
                                               {"amount", 25},
                                               {"duration_rounds", 2}}),
                                 apply_status({{"scope", "owner_team"},
                                               {"status_id", "soft"},
                                               {"name", "松懈"},
                                               {"attribute", "physical_resistance"},
                                               {"amount", -30},
                                               {"dispellable", false}}),
                             }));
  Json sturdy = passive(
      "sturdy", Json::array({{{"type", "passive_attribute"}, {"attribute", "max_hp"}, {"amount", 50}}}));
  BattleState b;
  b.configure(Json::array({fighter("a", {buff, sturdy}, stats(0, 0, 80, 0))}), Json::array());
  ASSERT_TRUE(b.use_player_skill(0, 0)["ok"].get<bool>());

  Json a = b.team_attributes("player");
  EXPECT_DOUBLE_EQ(a["max_hp"].get<double>(), 320 + 50 + 25);
  EXPECT_DOUBLE_EQ(a["physical_resistance"].get<double>(), 0);  // 20 − 30 shows as 0
  // The attribute rises to 395, but the pool was fixed when the battle was configured and does not
  // follow it.
  EXPECT_EQ(b.player_max_hp, 320);
  EXPECT_EQ(b.player_hp, 320);

  // The rows list what was added to the base, not the 320 itself, and the passive comes before the
  // status. A permanent row has no duration key, and a status row shows the status's own name
  // beside the id of the skill that applied it.
  Json rows = b.attribute_sources("player", "max_hp");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Json{{"name", "sturdy"},
                           {"skill_id", "sturdy"},
                           {"amount", 50.0},
                           {"permanent", true},
                           {"dispellable", false}}));
  EXPECT_EQ(rows[1], (Json{{"name", "固本"},
                           {"skill_id", "brace"},
                           {"amount", 25.0},
                           {"duration", 2},
                           {"permanent", false},
                           {"dispellable", true}}));
  EXPECT_FALSE(b.attribute_sources("player", "physical_resistance")[0]["dispellable"].get<bool>());
  // The buffs went to the owner's team, so the other side has no source to show.
  EXPECT_TRUE(b.attribute_sources("enemy", "max_hp").empty());
}

// Each case fails in one way or in several at once. Where several reasons apply, the one reported
// shows which check comes first.
TEST(BattleValidation, ChecksRunInOrder) {
  Json costly = skill("costly", Json::array(), {{"ap", 3}});
  Json free_use = skill("free", Json::array());
  Json calm = passive("calm", Json::array());
  Json kill = skill("kill", Json::array({true_damage(1000)}));
  BattleState b;
  b.configure(Json::array({fighter("a", {costly, calm, kill}), fighter("b", {free_use, calm})}),
              Json::array({fighter("foe")}));

  // An accepted use has no reason key, so the default "ok" stands for it.
  auto reason = [&](int f, int s) { return b.can_player_use(f, s).value("reason", std::string("ok")); };
  EXPECT_EQ(reason(2, 0), "invalid_fighter");
  EXPECT_EQ(reason(-1, 0), "invalid_fighter");
  EXPECT_EQ(reason(0, 3), "invalid_skill");
  EXPECT_EQ(reason(0, -1), "invalid_skill");
  EXPECT_EQ(reason(0, 1), "passive");
  // A passive costs 0, unlike an index that names no skill, which costs 8.
  EXPECT_EQ(b.player_skill_cost(0, 1), 0);
  // Each side opens with 2 AP, so a cost of 3 leaves 1 missing.
  EXPECT_EQ(b.can_player_use(0, 0),
            (Json{{"ok", false}, {"reason", "insufficient_ap"}, {"cost", 3}, {"missing_ap", 1}}));
  EXPECT_EQ(b.can_player_use(1, 0),
            (Json{{"ok", true},
                  {"cost", 0},
                  {"details", {{"base", 0}, {"consecutive", 0}, {"battle_plus", 0}, {"total", 0}}}}));

  ASSERT_TRUE(b.use_player_skill(1, 0)["ok"].get<bool>());
  EXPECT_EQ(reason(1, 0), "already_acted");
  // The acted flag is checked before the kind of the skill.
  EXPECT_EQ(reason(1, 1), "already_acted");  // even for the passive

  // The flags clear when the enemy's turn ends, the used set only when the next round begins.
  b.end_player_round();
  EXPECT_EQ(reason(1, 0), "used_this_turn");
  b.begin_round();
  EXPECT_EQ(reason(1, 0), "ok");

  // The skill costs nothing and its 1000 damage far exceeds the foe's pool of 100.
  ASSERT_TRUE(b.use_player_skill(0, 2)["ok"].get<bool>());
  EXPECT_EQ(b.winner, "player");
  EXPECT_EQ(reason(1, 0), "battle_finished");
  // The finished battle is checked before the indexes, so even ones that name nothing give this
  // reason.
  EXPECT_EQ(reason(9, 9), "battle_finished");
}

// An ordinary skill costs 1 more for each turn running in which it was used, and a round without
// it resets that: steady goes 3, 4, 5, rests, then 3, 4. The total stops at 8, so heavy pays 8 and
// not 9 in its third round. With healing_escalation each earlier use in the battle adds 1 instead,
// and pauses do not reset it: mend pays 2, 3, 4, 5.
TEST(BattleCosts, EscalateWithUseInTurnsRunning) {
  Json steady = skill("steady", Json::array(), {{"ap", 3}});
  Json heavy = skill("heavy", Json::array(), {{"ap", 7}});
  Json mend = skill("mend", Json::array(), {{"ap", 2}, {"healing_escalation", true}});
  BattleState b;
  b.configure(Json::array({fighter("a", {steady}), fighter("b", {heavy}), fighter("c", {mend})}),
              Json::array({fighter("foe")}));

  // Per round, the cost each fighter pays, 0 for a round it sits out.
  const int expected[6][3] = {{3, 7, 2}, {4, 8, 0}, {5, 8, 3}, {0, 0, 0}, {3, 0, 4}, {4, 7, 5}};
  for (int round = 0; round < 6; ++round) {
    if (round == 2) {
      // The third round, before any use in it: steady was used in the two rounds before (3 + 2),
      // mend once in the battle (2 + 1).
      EXPECT_EQ(b.player_skill_cost_details(0, 0),
                (Json{{"base", 3}, {"consecutive", 2}, {"battle_plus", 0}, {"total", 5}}));
      EXPECT_EQ(b.player_skill_cost_details(2, 0),
                (Json{{"base", 2}, {"consecutive", 0}, {"battle_plus", 1}, {"total", 3}}));
    }
    for (int f = 0; f < 3; ++f) {
      if (expected[round][f] == 0) continue;
      // Refilled before every use, because the AP at hand would not pay for all three; the first
      // round alone costs 3 + 7 + 2 = 12.
      b.player_ap = 8;
      Json result = b.use_player_skill(f, 0);
      ASSERT_TRUE(result["ok"].get<bool>()) << result.dump();
      EXPECT_EQ(result["cost"], expected[round][f]) << "round " << round + 1 << ", fighter " << f;
    }
    b.end_player_round();
    b.begin_round();
  }
}

// Costs are clamped at both ends: -5 becomes 0 and 20 becomes 8. An index that names no skill or
// fighter gives 8 as well, and its details hold the total alone, without a breakdown.
TEST(BattleCosts, StayWithinZeroToEight) {
  Json refund = skill("refund", Json::array(), {{"ap", -5}});
  Json dear = skill("dear", Json::array(), {{"ap", 20}});
  Json odd = skill("odd", Json::array(), {{"ap", "3"}});
  BattleState b;
  b.configure(Json::array({fighter("a", {refund, dear, odd, passive("p", Json::array())})}), Json::array());
  EXPECT_EQ(b.player_skill_cost(0, 0), 0);
  EXPECT_EQ(b.player_skill_cost(0, 1), 8);
  EXPECT_EQ(b.player_skill_cost(0, 2), 0);  // a cost of the wrong type reads as 0
  EXPECT_EQ(b.player_skill_cost_details(0, 3),
            (Json{{"base", 0}, {"consecutive", 0}, {"battle_plus", 0}, {"total", 0}}));
  EXPECT_EQ(b.player_skill_cost(0, 4), 8);
  EXPECT_EQ(b.player_skill_cost(3, 0), 8);
  EXPECT_EQ(b.player_skill_cost_details(3, 0), (Json{{"total", 8}}));
  // The negative cost was clamped to 0, so using the skill gives no AP back.
  b.use_player_skill(0, 0);
  EXPECT_EQ(b.player_ap, 2);
}

// Values of 1e10 and 1e12 do not fit a 32-bit integer. They have to be limited before they are
// converted, or the result would be arbitrary.
TEST(BattleCosts, NumbersBeyondTheRangeStandAtItsBound) {
  Json dear = skill("dear", Json::array(), {{"ap", 1e10}});
  Json none{{"hit_type", "none"}};
  Json drain = skill("drain", Json::array({{{"type", "change_ap"}, {"amount", 1e10}}}), none);
  Json curse = skill("curse", Json::array({apply_status({{"duration_rounds", 1e12}})}), none);
  BattleState b;
  b.configure(Json::array({fighter("a", {dear}), fighter("b", {drain}), fighter("c", {curse})}),
              Json::array({fighter("foe")}));
  EXPECT_EQ(b.player_skill_cost(0, 0), 8);
  // With neither scope nor operation given, the effect takes AP from the enemy. The result reports
  // what was really taken: the enemy had 2, so -2 and not the limit.
  EXPECT_EQ(b.use_player_skill(1, 0)["ap_change"], -2);
  EXPECT_EQ(b.enemy_ap, 0);
  b.use_player_skill(2, 0);
  EXPECT_EQ(b.enemy_statuses[0]["duration"], 1000000000);
  for (int round = 0; round < 3; ++round) {
    b.end_player_round();
    b.begin_round();
  }
  // The stored duration is the limited one, and it counts down by one a round.
  EXPECT_EQ(b.enemy_statuses[0]["duration"], 1000000000 - 3);
}

// The foe has no skills, so its AP shows the growth alone: 2, then 4.
TEST(BattleRounds, ApGrowsByTwoUpToEight) {
  BattleState b;
  b.configure(Json::array({fighter("a", {skill("rally", Json::array({gain_ap(5)}))})}),
              Json::array({fighter("foe")}));
  EXPECT_EQ(b.player_ap, 2);
  EXPECT_EQ(b.enemy_ap, 2);
  EXPECT_EQ(b.round_number, 1);
  Json result = b.use_player_skill(0, 0);
  EXPECT_EQ(result["ap_change"], 5);
  EXPECT_EQ(b.player_ap, 7);
  b.end_player_round();
  b.begin_round();
  // 7 + 2 would be 9; the cap holds it at 8.
  EXPECT_EQ(b.player_ap, 8);
  EXPECT_EQ(b.enemy_ap, 4);
  EXPECT_EQ(b.round_number, 2);
  Json again = b.use_player_skill(0, 0);  // costs 1 in the second turn running: 7 + 5 caps at 8
  EXPECT_EQ(again["cost"], 1);
  // Only the part that fitted under the cap is reported, not the 5 the skill offers.
  EXPECT_EQ(again["ap_change"], 1);
  EXPECT_EQ(b.player_ap, 8);
}

// The blow deals 40 × 25 = 1000 before resistance, against a pool of 100. It names no damage type
// and counts as physical, which is why the mirror answers it.
TEST(BattleRounds, FirstPoolToEmptyDecidesAndTheWinnerStays) {
  // The blow empties the enemy's pool and the enemy's reflection then empties the player's.
  Json blow = skill("blow", Json::array({{{"type", "damage"},
                                          {"hit_type", "none"},
                                          {"can_crit", false},
                                          {"coefficient", 40},
                                          {"source_stat", "体"}}}));
  Json mirror = passive("mirror", Json::array({{{"type", "passive_reflect"},
                                                {"incoming_damage_type", "physical"},
                                                {"coefficient_per_body", 1}}}));
  BattleState b;
  int changed = 0, finished = 0, resolved = 0;
  // The callbacks are set before configure, because configure itself reports a change.
  b.on_changed = [&] { ++changed; };
  b.on_action_resolved = [&](const Json&) { ++resolved; };
  b.on_battle_finished = [&](const std::string& who) {
    ++finished;
    EXPECT_EQ(who, "player");
  };
  b.configure(Json::array({fighter("a", {blow})}), Json::array({fighter("foe", {mirror})}));
  EXPECT_EQ(changed, 1);
  Json result = b.use_player_skill(0, 0);
  EXPECT_EQ(b.enemy_hp, 0);
  EXPECT_EQ(b.player_hp, 0);
  // Both pools stand at 0, but the enemy's emptied first. The reflection still resolves, yet does
  // not alter the winner.
  EXPECT_EQ(b.winner, "player");
  EXPECT_EQ(result["reflections"].size(), 1u);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(resolved, 1);
  // One use reports a single change, although it moved both pools and ended the battle.
  EXPECT_EQ(changed, 2);

  // From here on the battle is over: the calls below must leave the state as it is and fire no
  // callback again.
  Json before = public_state(b);
  EXPECT_EQ(b.can_player_use(0, 0)["reason"], "battle_finished");
  EXPECT_EQ(b.end_player_round(), Json::array());
  b.begin_round();
  EXPECT_EQ(b.round_number, 1);
  EXPECT_EQ(public_state(b), before);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(finished, 1);
}

TEST(BattleRounds, RefusedUseChangesAndDrawsNothing) {
  SeededRng seeded(500);
  CountingRng counter(seeded);
  Json strike = skill("strike", Json::array({{{"type", "damage"}, {"coefficient", 1}}}), {{"ap", 5}});
  BattleState b;
  b.draw_from(&counter);
  b.configure(Json::array({fighter("a", {strike, passive("p", Json::array())})}),
              Json::array({fighter("foe")}));
  Json before = public_state(b);
  // In order: too little AP (2 for a cost of 5), a passive, a skill index past the end, a fighter
  // index past the end, and a negative one.
  const int tries[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {-3, 0}};
  for (const auto& t : tries) EXPECT_FALSE(b.use_player_skill(t[0], t[1])["ok"].get<bool>());
  EXPECT_EQ(public_state(b), before);
  // The counter has run since before configure, so this also shows that setting up the battle
  // draws nothing.
  EXPECT_EQ(counter.draws(), 0);
}

// The status fires when its bearer's turn starts. The enemy's turn comes within end_player_round,
// so a poison applied in round one ticks in that same round and is reported in that call's
// results, not in the drained ones.
TEST(BattleRounds, DamageOverTimeOnTheEnemyFiresInRoundOne) {
  Json poison = skill("poison",
                      Json::array({apply_status({{"status_id", "venom"},
                                                 {"name", "毒"},
                                                 {"status_type", "dot"},
                                                 {"trigger", "target_turn_start"},
                                                 {"percent", 0.1},
                                                 {"duration_rounds", 2}})}),
                      {{"hit_type", "none"}});
  BattleState b;
  b.configure(Json::array({fighter("a", {poison})}), Json::array({fighter("foe")}));
  EXPECT_EQ(b.drain_system_results(), Json::array());
  b.use_player_skill(0, 0);
  Json results = b.end_player_round();
  ASSERT_EQ(results.size(), 1u);
  // The side and the fighter name the one who applied the status, not the one who suffers it, and
  // `skill` holds the status's name. The damage is 10% of the current 100.
  EXPECT_EQ(results[0], (Json{{"ok", true},
                              {"system", true},
                              {"system_type", "dot"},
                              {"side", "player"},
                              {"fighter", "a"},
                              {"skill", "毒"},
                              {"skill_id", "poison"},
                              {"hit", true},
                              {"crit", false},
                              {"damage", 10},
                              {"damage_type", "magic"},
                              {"reflections", Json::array()},
                              {"applied_statuses", Json::array()},
                              {"removed_statuses", Json::array()}}));
  EXPECT_EQ(b.enemy_hp, 90);
  b.begin_round();
  EXPECT_EQ(b.drain_system_results(), Json::array());
  b.end_player_round();
  // 10% of 90 is 9, which leaves 81.
  EXPECT_EQ(b.enemy_hp, 81);  // the second tick reads the pool the first left
  // The duration of 2 allows two ticks, and the status is gone after the second.
  EXPECT_TRUE(b.enemy_statuses.empty());
}

}  // namespace
}  // namespace kh
