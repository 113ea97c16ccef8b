#pragma once
// Decade battles fought by the engine alone, with the enemy side's policy playing both sides.
// The balance table and the data tests use it to pit clans against the rivals; the sides are
// built as the battle screen builds them (rules/battle_sides.hpp).
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kh::balance {

using Json = nlohmann::json;

struct BattleOutcome {
  std::string winner;  // "player", "enemy", or "" when no pool emptied within the round limit
  int rounds = 0;      // rounds begun
};

// Fights a battle to its end or to max_rounds, the player's side choosing as the enemy's does.
BattleOutcome play_out(const Json& players, const Json& enemies, int max_rounds = 300,
                       int64_t seed = 500);

// The same, the player's side played as a new player plays it: each round it uses the first
// skill that can be used (the last one, with `last_first`), fighter by fighter in team order,
// again and again until none can, then ends the round.
BattleOutcome play_out_plainly(const Json& players, const Json& enemies, bool last_first,
                               int max_rounds = 300, int64_t seed = 500);

}  // namespace kh::balance
