// The balance table measures the battles this screen fights: a typical clan of the balance tool,
// its team stored as the save's battle team, meets a rival of its decade here and in the tool.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/battle_state.hpp"
#include "battle_fixture.hpp"
#include "rules/battle_sides.hpp"
#include "rules/team_slots.hpp"
#include "typical_clan.hpp"

namespace kh::testing {
namespace {

TEST_F(BattleScreenTest, TheBalanceToolFieldsTheFightersOfThisScreen) {
  balance::TypicalClan clan(3);
  while (clan.year() < 50) clan.play_year();
  // A rival of year 50 read from its file, as the tool reads it.
  const Json entry = read_json_file(source_path("data/enemy/index.json"))["entries"]["50"][0];
  const Json rival = read_json_file(source_path("data/enemy/50/" + read_text(entry, "file")));
  Json record = clan.record();
  team_slots::store_battle_team(record, clan.chosen_slots());
  record["enemy"] = rival;
  open(record);

  BattleState tool;
  tool.configure(clan.battle_team(), battle_sides::_enemy_fighters(rival), 500);
  ASSERT_EQ(battle().player_team.size(), 5u);
  ASSERT_EQ(battle().enemy_team.size(), 5u);
  EXPECT_EQ(battle().player_team, tool.player_team);
  EXPECT_EQ(battle().enemy_team, tool.enemy_team);
  EXPECT_EQ(battle().player_hp, tool.player_hp);
  EXPECT_EQ(battle().enemy_hp, tool.enemy_hp);
  // The team carries the skills the tool chose for it.
  const Json slots = clan.chosen_slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    Json carried = Json::array();
    for (const Json& skill : battle().player_team[i]["skills"]) carried.push_back(read_text(skill, "id"));
    EXPECT_EQ(carried, slots[i]["skill_ids"]) << i;
  }
}

}  // namespace
}  // namespace kh::testing
