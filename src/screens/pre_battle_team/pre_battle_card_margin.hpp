#pragma once
// How far the team selection's pop-up cards (the enemy intel and the loadout) keep their content
// inside the card's edge: clear of the paper frame's fill by 24, taken to even.
#include "kit/layout.hpp"
#include "kit/tune_files.hpp"

namespace kh {

inline double _pre_battle_card_margin() { return _even(_roster_frame_fill_inset() + 24); }

}  // namespace kh
