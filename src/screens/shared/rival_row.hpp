#pragma once
// One fighter of the decade's rival, as the team selection's intelligence and the battle's
// details list the line-up: the portrait, the name with the age and its stage, the current
// stats, the first two skills (a tap opens the skill's detail) at the row's right end, and a
// divider below all but the last row. The row and its texts take no presses but the skills'.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "kit/stat_row.hpp"

namespace kh {

using Json = nlohmann::json;

// What a row shows of a fighter: the person record its portrait is drawn from, its name and
// age, its four-stat map and its skills (references into the catalogue or skill records).
struct RivalFighter {
  const Json& portrait;
  std::string name;
  int64_t age = 0;
  const Json& stats;
  const Json& skills;
};

// The measures in which the two lists differ.
struct RivalRowLook {
  double name_gap = 8;         // from the end of the name's text to the age
  double age_room = 0;         // of the room beside the portrait, kept from a long name for the age
  StatRowLook stats;
  double skills_room = 208;    // kept right of the stats for the skills
  double skill_w = 96;         // one skill's column
  double skills_margin = 0;    // between the last skill and the row's right end
  double divider_lift = 0;     // of the divider above the row's bottom edge
};

inline constexpr double RIVAL_ROW_H = 160;

// The row at `rect` (its height RIVAL_ROW_H), named "rival_row"; each skill's column is named
// "rival_skill".
Control* add_rival_row(Control& parent, const Rect& rect, const RivalFighter& fighter, bool with_divider,
                       const RivalRowLook& look, const Font& font, const std::function<void(const Json&)>& open_skill);

}  // namespace kh
