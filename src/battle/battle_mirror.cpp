// The enemy's policy on behalf of the player's side, by scoring a mirror of the battle in which
// the two sides have changed places.
#include "battle/battle_state.hpp"

namespace kh {

Json BattleState::best_action_for(std::string_view side) const {
  if (battle::side_of(side) == Side::Enemy) return best_enemy_action();
  // Scoring reads only the typed state and the pools, so the mirror leaves the records behind.
  BattleState mirror;
  mirror.player_ = enemy_;
  mirror.enemy_ = player_;
  mirror.player_hp = enemy_hp;
  mirror.enemy_hp = player_hp;
  mirror.player_max_hp = enemy_max_hp;
  mirror.enemy_max_hp = player_max_hp;
  mirror.player_ap = enemy_ap;
  mirror.enemy_ap = player_ap;
  mirror.winner = winner;
  return mirror.best_enemy_action();
}

}  // namespace kh
