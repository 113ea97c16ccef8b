#include "auto_battle.hpp"

#include <nlohmann/json.hpp>

#include "battle/battle_state.hpp"
#include "core/json_read.hpp"

namespace kh::balance {

BattleOutcome play_out(const Json& players, const Json& enemies, int max_rounds, int64_t seed) {
  BattleState battle;
  battle.configure(players, enemies, seed);
  while (battle.winner.empty() && battle.round_number <= max_rounds) {
    for (Json choice = battle.best_action_for("player"); !choice.empty() && battle.winner.empty();
         choice = battle.best_action_for("player")) {
      const Json result =
          battle.use_player_skill(choice["fighter"].get<int>(), choice["skill"].get<int>());
      if (!read_bool(result, "ok", false)) break;
    }
    battle.end_player_round();
    if (!battle.winner.empty() || battle.round_number == max_rounds) break;
    battle.begin_round();
    battle.drain_system_results();
  }
  return {battle.winner, battle.round_number};
}

}  // namespace kh::balance
