#pragma once
// The skill-slot row of a member row: five squares side by side, 6 apart, showing the icons of
// the member's first five skills and an empty ring for every free slot. Skills past the fifth
// are not shown. The slots take no presses, so a tap reaches the row beneath.
#include <nlohmann/json_fwd.hpp>

#include "engine/control.hpp"

namespace kh {

using Json = nlohmann::json;

inline constexpr int SKILL_COUNT = 5;
inline constexpr double SKILL_SLOT_GAP = 6;

// The width of a row of slots of that side: 5 × side + 24.
double skill_slots_width(double side);
// The row at (x, y) in `parent`, slots of `side` units.
void _add_skill_slots(Control& parent, const Json& person, double x, double y, double side);

}  // namespace kh
