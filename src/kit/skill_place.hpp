#pragma once
// A skill's place in a row of a person's skills: its fitted icon, or an empty ring for a free
// slot. Both are decoration; a place that opens the skill's detail carries a press area
// ("skill_place") over the icon.
//
//   for (int i = 0; i < 5; ++i)
//     add_skill_place(row, i < skills.size() ? skills[i] : Json(), place_of(i), open_detail);
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/control.hpp"
#include "kit/palettes.hpp"

namespace kh {

using Json = nlohmann::json;

// A free slot: no fill, a ring 2 wide in `ring`, fully rounded.
void add_empty_ring(Control& parent, const Rect& rect, Color ring = card_palette::LINE_STROKE);

// The place of one skill reference (an id, a record or an icon path, resolved through the
// catalogue): its icon fitted into the square when the resolved entry names one, else an
// empty ring. With `on_press`, a press on the icon calls it with the resolved entry.
void add_skill_place(Control& parent, const Json& skill_ref, const Rect& rect,
                     const std::function<void(const Json&)>& on_press = {});

}  // namespace kh
