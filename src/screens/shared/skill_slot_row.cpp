/*
 * Lays out a fixed number of skill places from a person's record, whatever number of skills it
 * holds.
 */
#include "screens/shared/skill_slot_row.hpp"

#include <nlohmann/json.hpp>

#include "kit/layout.hpp"
#include "kit/skill_place.hpp"
#include "rules/save_record.hpp"

namespace kh {

double skill_slots_width(double side) { return SKILL_COUNT * side + (SKILL_COUNT - 1) * SKILL_SLOT_GAP; }

void _add_skill_slots(Control& parent, const Json& person, double x, double y, double side) {
  const Json& skills = save_record::skills(person);
  for (int i = 0; i < SKILL_COUNT; ++i) {
    const size_t at = static_cast<size_t>(i);
    // A missing skill is passed as a null value. Each offset is computed from x, so adjustments by
    // _even do not add up.
    add_skill_place(parent, at < skills.size() ? skills[at] : Json(), {_even(x + i * (side + SKILL_SLOT_GAP)), y, side, side});
  }
}

}  // namespace kh
