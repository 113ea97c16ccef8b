// The enemy's policy on behalf of the player's side, by scoring a copy of the battle in which
// the two sides have changed places.
#include <utility>

#include "battle/battle_state.hpp"

namespace kh {

Json BattleState::best_action_for(std::string_view side) const {
  if (battle::side_of(side) == Side::Enemy) return best_enemy_action();
  BattleState mirror = *this;
  mirror.swap_sides();
  return mirror.best_enemy_action();
}

void BattleState::swap_sides() {
  std::swap(player_, enemy_);
  std::swap(player_team, enemy_team);
  std::swap(player_hp, enemy_hp);
  std::swap(player_max_hp, enemy_max_hp);
  std::swap(player_ap, enemy_ap);
  std::swap(player_statuses, enemy_statuses);
}

}  // namespace kh
