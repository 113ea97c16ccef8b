// Every rival team fights to a finish in the engine alone, the enemy's policy on both sides.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "auto_battle.hpp"
#include "battle/battle_sample_data.hpp"
#include "battle/battle_state.hpp"
#include "data/game_data.hpp"
#include "rules/battle_sides.hpp"

using kh::Json;
using kh::testing::read_json_file;
using kh::testing::source_path;

TEST(AutoBattle, PlaysThePlayersSideAsTheEnemyWouldInItsPlace) {
  kh::testing::GameResources resources;
  const Json a = kh::BattleSampleData::players();
  const Json b = kh::BattleSampleData::enemies();
  kh::BattleState forward, mirrored;
  forward.configure(a, b);
  mirrored.configure(b, a);
  // At the start both sides stand alike, so the player's choice is the mirrored enemy's.
  const auto snapshot = [](const kh::BattleState& s) {
    return Json{s.player_team, s.enemy_team, s.player_hp, s.enemy_hp, s.player_ap, s.enemy_ap};
  };
  const Json before = snapshot(forward);
  const Json choice = forward.best_action_for("player");
  ASSERT_FALSE(choice.empty());
  EXPECT_EQ(choice, mirrored.best_enemy_action());
  EXPECT_EQ(forward.best_action_for("enemy"), forward.best_enemy_action());
  EXPECT_EQ(snapshot(forward), before);  // scoring a mirrored copy leaves the battle alone

  const kh::balance::BattleOutcome outcome = kh::balance::play_out(a, b);
  EXPECT_FALSE(outcome.winner.empty());
  EXPECT_EQ(kh::balance::play_out(a, b).rounds, outcome.rounds);  // a replay repeats
}

TEST(AutoBattle, EveryRivalTeamFightsTheSamplePlayersToAFinish) {
  kh::testing::GameResources resources;
  const Json index = read_json_file(source_path("data/enemy/index.json"));
  int teams = 0;
  for (const auto& [year, pool] : kh::read_object(index, "entries").items()) {
    for (const Json& entry : pool) {
      const Json team =
          read_json_file(source_path("data/enemy/" + year + "/" + kh::read_text(entry, "file")));
      const Json rivals = kh::battle_sides::_enemy_fighters(team);
      const auto outcome = kh::balance::play_out(kh::BattleSampleData::players(), rivals);
      EXPECT_FALSE(outcome.winner.empty())
          << kh::read_text(team, "id") << " after " << outcome.rounds;
      EXPECT_LE(outcome.rounds, 300) << kh::read_text(team, "id");
      ++teams;
    }
  }
  EXPECT_EQ(teams, 55);
}
