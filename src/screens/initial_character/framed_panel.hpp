#pragma once
// The founder screen's card for the name plate, the stat cards, the reroll button and the rule
// cards: a plain fill inset 3, a content layer ("Content") for the caller, then an outer line
// (3 wide, radius 4) and an inner line inset 8 (1 wide, radius 2, at alpha 0.85) drawn over
// the content. No layer takes presses, nor the card unless the caller says so.
#include "engine/control.hpp"
#include "engine/style_box.hpp"

namespace kh {

inline constexpr double PANEL_OUTER_WIDTH = 3;
inline constexpr double PANEL_INNER_WIDTH = 1;
inline constexpr double PANEL_INNER_INSET = 8;

// The card at `rect` (position and size even), added to `parent`.
Control* _framed_panel(Control& parent, const Rect& rect, Color fill, Color frame_tint);
// Where the caller puts the card's content.
Control* _panel_content(Control& card);
// A flat style: the fill, a border of `width` on all four sides and `radius` at every corner.
FlatStyle _line_style(Color fill, Color border, double width, double radius);

}  // namespace kh
