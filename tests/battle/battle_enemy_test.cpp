// The enemy side's scoring and choices.
#include <gtest/gtest.h>

#include "battle_fixtures.hpp"

namespace kh {
namespace {

using namespace battle_test;

// An enemy skill the enemy cannot afford early on, so it can be scored without being used.
Json dear(const std::string& id, Json effects, Json extra = Json::object()) {
  return skill(id, std::move(effects), with(Json{{"ap", 8}, {"hit_type", "none"}}, extra));
}

// A status that lowers the player's physical resistance by 20, and a physical blow of base 100
// from a fighter of 体 25 that cannot crit.
Json loosening_status() { return apply_status({{"attribute", "physical_resistance"}, {"amount", -20}}); }
Json blow_of_100() {
  return Json{{"type", "damage"},
              {"damage_type", "physical"},
              {"coefficient", 4},
              {"source_stat", "体"},
              {"can_crit", false}};
}

TEST(BattleEnemy, HealScoresTheMissingHpWhateverItsSize) {
  Json tiny = Json{{"type", "heal"}, {"coefficient", 0.01}};
  BattleState b;
  b.configure(Json::array({fighter("a")}),
              Json::array({fighter("foe",
                                   {skill("mend", Json::array({tiny})),
                                    skill("mend_them", Json::array({with(tiny, {{"scope", "enemy_team"}})}))},
                                   stats(0, 0, 50, 0))}));
  EXPECT_EQ(b.end_player_round(), Json::array());  // a full pool: nothing is worth doing
  b.begin_round();
  b.enemy_hp = 100;
  EXPECT_DOUBLE_EQ(b.enemy_action_score(0, 0), 85);
  EXPECT_DOUBLE_EQ(b.enemy_action_score(0, 1), 85);
  EXPECT_EQ(b.best_enemy_action(), (Json{{"fighter", 0}, {"skill", 0}}));
}

TEST(BattleEnemy, EqualScoresGoToTheLowestIndexes) {
  Json strike = skill("strike", Json::array({true_damage(10)}), {{"ap", 1}});
  BattleState b;
  b.configure(
      Json::array({fighter("a")}),
      Json::array({fighter("x", {strike, skill("strike2", Json::array({true_damage(10)}), {{"ap", 1}})}),
                   fighter("y", {strike})}));
  EXPECT_EQ(b.best_enemy_action(), (Json{{"fighter", 0}, {"skill", 0}}));
  Json results = b.end_player_round();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]["fighter_index"], 0);
  EXPECT_EQ(results[0]["skill_index"], 0);
  EXPECT_EQ(results[1]["fighter_index"], 1);
  EXPECT_EQ(b.player_hp, 80);
  EXPECT_EQ(b.enemy_ap, 0);
}

TEST(BattleEnemy, EachUseSeesTheLoweredAp) {
  Json strike = skill("strike", Json::array({true_damage(10)}), {{"ap", 2}});
  BattleState b;
  b.configure(Json::array({fighter("a")}), Json::array({fighter("x", {strike}), fighter("y", {strike})}));
  Json results = b.end_player_round();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["fighter"], "x");
}

TEST(BattleEnemy, AskedBetweenTurnsItAnswersForItsNextTurn) {
  // In round 1 the enemy's 2 AP buy only the blow. Asked in round 2, the blow used last turn is
  // usable again at one AP more, so it comes first and makes the loosening worth its gain.
  Json loosen = loosening_status();
  Json blow = blow_of_100();
  BattleState b;
  Json loosening = skill("loosen", Json::array({loosen}), {{"ap", 1}, {"hit_type", "none"}});
  Json blowing = skill("blow", Json::array({blow}), {{"ap", 2}});
  b.configure(Json::array({fighter("a", {}, stats(0, 0, 50, 0))}),
              Json::array({fighter("x", {loosening}), fighter("y", {blowing})}));
  Json first = b.end_player_round();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["skill_id"], "blow");
  b.begin_round();
  b.enemy_ap = 8;
  EXPECT_EQ(b.best_enemy_action(), (Json{{"fighter", 1}, {"skill", 0}}));
  EXPECT_NEAR(b.enemy_action_score(0, 0), 20 * 0.12 + 14, 1e-9);  // the blow: 86 → 100
  Json second = b.end_player_round();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]["skill_id"], "blow");
  EXPECT_EQ(second[0]["cost"], 3);
}

TEST(BattleEnemy, NothingToDoForPassivesOnly) {
  BattleState b;
  b.configure(Json::array({fighter("a")}), Json::array({fighter("x", {passive("p", Json::array())})}));
  EXPECT_EQ(b.best_enemy_action(), Json::object());
  EXPECT_EQ(b.end_player_round(), Json::array());
}

TEST(BattleEnemy, TakingApIsWorthTenAPoint) {
  struct Case {
    int player_ap;
    Json amount;
    double score;
  };
  const Case cases[] = {{0, 3, 0}, {1, 3, 10}, {2, 3, 20}, {5, nullptr, 10}};
  for (const Case& c : cases) {
    Json sever{{"type", "change_ap"}};
    if (!c.amount.is_null()) sever["amount"] = c.amount;
    BattleState b;
    b.configure(Json::array({fighter("a")}),
                Json::array({fighter("x", {dear("sever", Json::array({sever}))})}));
    b.player_ap = c.player_ap;
    EXPECT_DOUBLE_EQ(b.enemy_action_score(0, 0), c.score) << c.player_ap;
  }
}

TEST(BattleEnemy, ReapplyingAFreshStatusIsWorthLittle) {
  // A player's fighter of the same id using the same skill id counts as that source.
  struct Case {
    int duration;
    std::vector<double> scores;  // rounds 1 to 3, after the player's use in round 1
  };
  const Case cases[] = {{1, {0.06, 0.06, 0.06}}, {3, {0.06, 0.06, 0.8}}};
  for (const Case& c : cases) {
    Json status{{"status_id", "x"}, {"amount", 10}, {"duration_rounds", c.duration}};
    Json own = skill(
        "hex", Json::array({apply_status(with(status, {{"scope", "owner_team"}, {"duration_rounds", 3}}))}));
    BattleState b;
    b.configure(Json::array({fighter("foe", {own})}),
                Json::array({fighter("foe", {dear("hex", Json::array({apply_status(status)}))})}));
    EXPECT_DOUBLE_EQ(b.enemy_action_score(0, 0), 1.2);
    b.use_player_skill(0, 0);
    for (int round = 0; round < 3; ++round) {
      EXPECT_NEAR(b.enemy_action_score(0, 0), c.scores[round], 1e-12) << c.duration << " round " << round + 1;
      b.end_player_round();
      b.begin_round();
    }
  }
}

TEST(BattleEnemy, DispelsAreWorthTheirShare) {
  auto buff = [](const std::string& id, double amount) {
    return apply_status({{"scope", "owner_team"}, {"status_id", id}, {"kind", "buff"}, {"amount", amount}});
  };
  for (bool all : {false, true}) {
    BattleState b;
    Json strip{{"type", "remove_statuses"}, {"all", all}};
    b.configure(
        Json::array({fighter("a", {skill("buffs", Json::array({buff("small", 10), buff("big", 40)}))})}),
        Json::array({fighter("x", {dear("strip", Json::array({strip}))})}));
    EXPECT_DOUBLE_EQ(b.enemy_action_score(0, 0), 0);
    b.use_player_skill(0, 0);
    EXPECT_DOUBLE_EQ(b.enemy_action_score(0, 0), all ? 14 : 7);  // max(4, 2.5) + max(4, 10)
  }
}

TEST(BattleEnemy, DamageOverTimeEstimateStopsAtAThousandTicks) {
  Json endless =
      apply_status({{"status_type", "dot"}, {"trigger", "target_turn_start"}, {"duration_rounds", 1000000}});
  BattleState b;
  b.configure(Json::array({fighter("a", {}, stats(0, 0, 2000, 0))}),
              Json::array({fighter("x", {dear("endless", Json::array({endless}))})}));
  EXPECT_DOUBLE_EQ(b.enemy_action_score(0, 0), 1000);
}

TEST(BattleEnemy, AttributeStatusIsWorthTheDamageItOpensUp) {
  // Lowering the player's physical resistance from 6 to 0 lifts another fighter's blow of base
  // 100 from 93 to 100, when the enemy can still afford that blow afterwards.
  Json loosen = loosening_status();
  Json blow = blow_of_100();
  struct Case {
    int blow_cost;
    double score;
  };
  for (const Case& c : {Case{1, 20 * 0.12 + 7}, Case{2, 20 * 0.12}}) {
    BattleState b;
    b.configure(
        Json::array({fighter("a")}),
        Json::array(
            {fighter("x", {skill("loosen", Json::array({loosen}), {{"ap", 1}, {"hit_type", "none"}})}),
             fighter("y", {skill("blow", Json::array({blow}), {{"ap", c.blow_cost}})})}));
    EXPECT_NEAR(b.enemy_action_score(0, 0), c.score, 1e-9) << c.blow_cost;
    EXPECT_NEAR(b.enemy_action_score(1, 0), 93, 1e-9);
  }
}

}  // namespace
}  // namespace kh
