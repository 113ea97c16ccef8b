#pragma once
// The two rival targets share this: a new game meets its first rival, and the sample players
// fight it for a few rounds.
#include <nlohmann/json.hpp>

#include "auto_battle.hpp"
#include "battle/battle_sample_data.hpp"
#include "core/json_read.hpp"
#include "rules/battle_sides.hpp"
#include "rules/enemy_decade.hpp"

namespace kh::fuzz {

inline void meet_and_fight_first_rival() {
  Json game = {{"clan", {{"surname", "顾"}}},
               {"meta", Json::object()},
               {"world", {{"year", 1}, {"used_enemy_ids", Json::array()}}},
               {"enemy", Json::object()}};
  EnemyDecade::ensure(game);
  const Json enemies = battle_sides::_enemy_fighters(read_object(game, "enemy"));
  if (!enemies.empty()) balance::play_out(BattleSampleData::players(), enemies, /*max_rounds=*/8);
}

}  // namespace kh::fuzz
