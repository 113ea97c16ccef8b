#pragma once
// What the member lists' rows share (the roster's and the member picker's): the row itself with
// its tap area and divider, and its middle block: a name line with the display name, the age
// "%d岁" and the skill-slot row, then a rule, the stat row "当前", a rule and the stat row
// "成长/年" of the effective growth. The block is 168 high; it takes no presses, so a tap
// reaches the row beneath.
#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "kit/stat_row.hpp"

namespace kh {

using Json = nlohmann::json;

inline constexpr double MEMBER_MIDDLE_H = 168;

struct MemberMiddleLook {
  double age_x = 182;          // of the age in the block
  double slots_end_gap = 8;    // from the slot row's right end to the block's
  double slot_side = 46;
  StatRowLook stat_look;
};

// A row of a list at `y` in its content: "member_row", taking no presses itself; its tap area
// "row_tap" (all of it above the divider) runs `on_tap` through the list's touch scrolling; the
// divider along its foot unless `divider` is false.
Control* add_member_list_row(Control& content, double y, Vec2 size, std::function<void()> on_tap, bool divider);

// The block at `rect` in `row`. The slots keep their right end; where the age would stand
// under them they are made smaller (down to 24) so that they begin after it.
Control* add_member_middle(Control& row, const Json& person, const Rect& rect, std::string_view clan_surname,
                           const Font& font, const MemberMiddleLook& look);

}  // namespace kh
