// The two sample teams, with and without the skill catalogue, and whole battles between them.
#include "battle/battle_sample_data.hpp"

#include <gtest/gtest.h>

#include "battle_fixtures.hpp"
#include "core/paths.hpp"
#include "rules/skill_catalog.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

using namespace battle_test;

// Points the catalogue at a resource folder for one test.
class CatalogRoot {
 public:
  // The former root is read in the initialiser, before the body replaces it. The unload then drops
  // any catalogue loaded under the former root, so the test does not work with stale skills.
  explicit CatalogRoot(const std::string& root) : previous_(paths::resource_root()) {
    paths::set_resource_root(root);
    SkillCatalog::unload();
  }
  // This runs also when an ASSERT leaves the test early, so the next test finds the former root
  // and no catalogue kept from this one.
  ~CatalogRoot() {
    paths::set_resource_root(previous_);
    SkillCatalog::unload();
  }

 private:
  std::string previous_;
};

// The player plays the first usable skill of each fighter; the engine plays the enemy.
// Returns every result in order.
Json play_first_usable(BattleState& b, int max_rounds) {
  Json log = Json::array();
  for (int round = 0; round < max_rounds && b.winner.empty(); ++round) {
    for (int f = 0; f < static_cast<int>(b.player_team.size()); ++f) {
      for (int s = 0; s < static_cast<int>(b.player_team[f]["skills"].size()); ++s) {
        // Asked afresh for each skill, because the AP spent by earlier fighters counts. A fighter
        // acts once a round, so the search stops at its first accepted use.
        if (b.can_player_use(f, s)["ok"].get<bool>()) {
          log.push_back(b.use_player_skill(f, s));
          break;
        }
      }
    }
    // If the player's own skills have just decided the battle, this gives an empty list and the
    // outer loop stops at its next check.
    for (Json& r : b.end_player_round()) log.push_back(std::move(r));
    b.begin_round();
    for (Json& r : b.drain_system_results()) log.push_back(std::move(r));
  }
  return log;
}

TEST(BattleSampleData, TeamsGiveTheirPoolsAndAttributes) {
  CatalogRoot root(KH_SOURCE_DIR);
  BattleState b;
  b.configure(BattleSampleData::players(), BattleSampleData::enemies());
  // The pool is four times the summed body: 4 × 183 = 732 and 4 × 204 = 816.
  EXPECT_EQ(b.player_max_hp, 732);
  EXPECT_EQ(b.enemy_max_hp, 816);
  struct Row {
    const char* key;
    double player, enemy;
  };
  const Row rows[] = {
      {"body", 183, 204},
      {"physical_penetration", 24, 28},
      {"physical_resistance", 45, 51},
      {"magic_penetration", 18, 15},
      {"magic_resistance", 18, 15},
      {"physical_accuracy", 98, 113},
      {"magic_accuracy", 18.45, 15.45},
      {"dodge", 18.45, 15.45},
      {"critical", 27, 27},
      {"critical_resistance", 45, 51},
  };
  Json player = b.initial_attributes("player");
  Json enemy = b.initial_attributes("enemy");
  // Physical resistance is a quarter of the body, rounded down: 183 / 4 = 45.75 gives 45, and 204
  // / 4 gives 51. Values such as 18.45 have no exact binary form, hence the tolerance.
  for (const Row& r : rows) {
    EXPECT_NEAR(player[r.key].get<double>(), r.player, 1e-9) << r.key;
    EXPECT_NEAR(enemy[r.key].get<double>(), r.enemy, 1e-9) << r.key;
  }
  EXPECT_EQ(b.player_team[0]["id"], "p-guard");
  EXPECT_EQ(b.enemy_team[4]["name"], "玄");
  EXPECT_EQ(b.player_team[2]["skills"][1]["id"], "force_take_opening");
}

TEST(BattleSampleData, WithoutACatalogueEverySkillIsAFreePlainUse) {
  testing::TempDir empty;
  // Declared after the folder and so destroyed before it: the root points back to its former place
  // before the folder object goes.
  CatalogRoot root(empty.path());
  Json players = BattleSampleData::players();
  Json enemies = BattleSampleData::enemies();
  BattleState b;
  b.configure(players, enemies);
  for (int f = 0; f < 5; ++f) {
    ASSERT_EQ(players[f]["skills"].size(), 2u);
    EXPECT_EQ(b.can_player_use(f, 1)["cost"], 0);
    Json result = b.use_player_skill(f, 0);
    EXPECT_TRUE(result["hit"].get<bool>());
    EXPECT_EQ(result["damage"], 0);
    EXPECT_EQ(result["healing"], 0);
    EXPECT_TRUE(b.player_team[f]["acted"].get<bool>());
  }
  // Five free uses leave the opening 2 AP untouched.
  EXPECT_EQ(b.player_ap, 2);
  EXPECT_EQ(b.enemy_hp, 816);
  EXPECT_TRUE(b.player_statuses.empty());
  EXPECT_TRUE(b.enemy_statuses.empty());
}

TEST(BattleSampleData, AFullBattleEndsAndARetryRepeatsIt) {
  CatalogRoot root(KH_SOURCE_DIR);
  BattleState first, retry;
  // Neither battle is given a seed, so the equal logs rest on what configure does by default.
  first.configure(BattleSampleData::players(), BattleSampleData::enemies());
  retry.configure(BattleSampleData::players(), BattleSampleData::enemies());
  Json log = play_first_usable(first, 300);
  // Without this check, two battles that both ran into the 300-round bound would pass as well.
  EXPECT_FALSE(first.winner.empty());
  EXPECT_EQ(play_first_usable(retry, 300), log);
  EXPECT_EQ(public_state(retry), public_state(first));
}

}  // namespace
}  // namespace kh
