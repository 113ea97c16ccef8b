/*
 * Runs a whole battle without a screen by asking a chooser for one player skill at a time until it
 * has none to offer, then ending the round. The two public functions share that loop and differ
 * only in the chooser they pass, which sees the battle as const and so leaves every change to the
 * loop.
 */
#include "auto_battle.hpp"

#include <functional>

#include <nlohmann/json.hpp>

#include "battle/battle_state.hpp"
#include "core/json_read.hpp"

namespace kh::balance {

namespace {

// Fights to the end or to max_rounds; choose() names the player's next use ({fighter, skill})
// or returns an empty object to end the player's turn.
BattleOutcome fight(const Json& players, const Json& enemies, int max_rounds, int64_t seed,
                    const std::function<Json(const BattleState&)>& choose) {
  BattleState battle;
  battle.configure(players, enemies, seed);
  while (battle.winner.empty() && battle.round_number <= max_rounds) {
    for (Json choice = choose(battle); !choice.empty() && battle.winner.empty();
         choice = choose(battle)) {
      const Json result =
          battle.use_player_skill(choice["fighter"].get<int>(), choice["skill"].get<int>());
      // A refused use ends the turn; asking again could bring the same choice back without end.
      if (!read_bool(result, "ok", false)) break;
    }
    battle.end_player_round();
    // Stopping before begin_round keeps a battle cut off at the limit from opening a further
    // round.
    if (!battle.winner.empty() || battle.round_number == max_rounds) break;
    battle.begin_round();
    battle.drain_system_results();
  }
  return {battle.winner, battle.round_number};
}

}  // namespace

BattleOutcome play_out(const Json& players, const Json& enemies, int max_rounds, int64_t seed) {
  return fight(players, enemies, max_rounds, seed,
               [](const BattleState& battle) { return battle.best_action_for("player"); });
}

BattleOutcome play_out_plainly(const Json& players, const Json& enemies, bool last_first,
                               int max_rounds, int64_t seed) {
  return fight(players, enemies, max_rounds, seed, [last_first](const BattleState& battle) {
    Json usable = Json::object();
    for (int f = 0; f < static_cast<int>(battle.player_team.size()); ++f)
      for (int s = 0; s < static_cast<int>(read_array(battle.player_team[f], "skills").size()); ++s)
        if (read_bool(battle.can_player_use(f, s), "ok", false)) {
          // The scan never stops early. If (0, 1) and (2, 0) are usable, the first stays when
          // last_first is false, and the second overwrites it when true.
          if (usable.empty() || last_first) usable = {{"fighter", f}, {"skill", s}};
        }
    return usable;
  });
}

}  // namespace kh::balance
