/*
 * Writes a won battle into the save service's current record. The winning side is rebuilt from
 * that record and handed to the enemy and clan rules, then the decade is marked and the game
 * saved.
 */
#include "screens/battle/battle_victory.hpp"

#include <nlohmann/json.hpp>

#include "rules/battle_sides.hpp"
#include "rules/clan_people.hpp"
#include "rules/decade_clock.hpp"
#include "rules/enemy_decade.hpp"
#include "rules/save_manager.hpp"
#include "rules/save_record.hpp"
#include "rules/team_slots.hpp"

namespace kh::battle_victory {

void record_victory(SaveManager& saves, int64_t year, std::string_view surname) {
  Json& record = saves.current();
  if (!record.is_object() || record.empty()) return;
  const int64_t decade = decade_clock::decade_index(year);
  // Tested before the mark is set below; the other way round, no victory would ever count as the
  // first.
  if (save_record::decade_cleared(record) != decade) {
    // The side is built again from the record, by the rule the battle started with.
    Json& members = save_record::members(record);
    // Built before the members' battle counts change, and shared by both calls below.
    const Json fighters = battle_sides::_player_fighters(team_slots::battle_team_slots(record), members, surname);
    EnemyDecade::record_victory(record, fighters, &saves);
    ClanPeople::record_victory_battles(members, fighters);
  }
  save_record::set_decade_cleared(record, decade);
  saves.save_game();
}

}  // namespace kh::battle_victory
