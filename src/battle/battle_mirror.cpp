// Copies of the battle for scoring alone: the enemy's look ahead to its next turn, and the
// enemy's policy on behalf of the player's side, scored in a mirror in which the two sides have
// changed places.
#include "battle/battle_state.hpp"

namespace kh {

// Scoring reads only the typed state and the pools, so the copy leaves the records behind.
BattleState BattleState::scoring_copy(bool swap_sides) const {
  BattleState copy;
  copy.player_ = swap_sides ? enemy_ : player_;
  copy.enemy_ = swap_sides ? player_ : enemy_;
  copy.player_hp = swap_sides ? enemy_hp : player_hp;
  copy.enemy_hp = swap_sides ? player_hp : enemy_hp;
  copy.player_max_hp = swap_sides ? enemy_max_hp : player_max_hp;
  copy.enemy_max_hp = swap_sides ? player_max_hp : enemy_max_hp;
  copy.player_ap = swap_sides ? enemy_ap : player_ap;
  copy.enemy_ap = swap_sides ? player_ap : enemy_ap;
  copy.winner = winner;
  return copy;
}

// Between turns the enemy's turn index and used set are still those of the turn it last
// played; its next turn counts one more and starts with nothing used.
BattleState BattleState::enemy_next_turn() const {
  BattleState next = scoring_copy(false);
  next.enemy_.turn_index += 1;
  next.enemy_.used_this_turn.assign(next.enemy_.used_this_turn.size(), false);
  return next;
}

double BattleState::enemy_action_score(int fighter_index, int skill_index) const {
  return enemy_next_turn().score_enemy_use(fighter_index, skill_index);
}

Json BattleState::best_enemy_action() const { return enemy_next_turn().best_enemy_choice_record(); }

// The player's side is scored in its own turn as it stands.
Json BattleState::best_action_for(std::string_view side) const {
  if (battle::side_of(side) == Side::Enemy) return best_enemy_action();
  return scoring_copy(true).best_enemy_choice_record();
}

}  // namespace kh
