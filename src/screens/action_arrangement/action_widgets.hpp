#pragma once
// Small pieces the action screen and its two pickers build alike: a placed label, a line-framed
// press area, an empty skill ring, one skill place, and the discarding of rebuilt content.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/button.hpp"
#include "engine/font.hpp"
#include "engine/label.hpp"

namespace kh {

using Json = nlohmann::json;
class LineFrame;

namespace action_arrangement {

// A label of the display font at the rectangle (through even rounding), added to `parent`.
Label* add_text(Control& parent, std::string text, int size, Color color, const Rect& rect, const Font& font,
                TextAlign align = TextAlign::Center, int outline = 0);

// A flat button at the rectangle holding a line frame (paper fill, outer 4 and inner 2, the
// inner line at `inner_inset`); the frame is handed back for recolouring.
struct FramedButton {
  Button* button;
  LineFrame* frame;
};
FramedButton add_framed_button(Control& parent, const Rect& rect, double inner_inset, std::function<void()> on_press);
// Colours a line frame as selected (SELECT_RED) or not (LINE_BTN), the inner line at 85 %.
void paint_selected(LineFrame& frame, bool selected);

// An empty skill place: no fill, a 2-pixel LINE_STROKE ring, fully rounded; takes no presses.
void add_empty_ring(Control& parent, const Rect& rect);
// One skill place for a person's skill reference: its fitted icon when the resolved entry has
// one (with a press area when `on_press` is given), else an empty ring.
void add_skill_place(Control& parent, const Json& skill_ref, const Rect& rect,
                     const std::function<void(const Json&)>& on_press = {});

// The framed portrait of a member in a square (its sheet and age cell from the record); no
// person in it when the stored gender or id would lead the sheet's path out of the resources.
void add_member_portrait(Control& parent, const Json& person, const Rect& rect);
// A stat row tagged "当前" (stats) or "成长/年" (growth), with its tag column, font sizes and
// glyph box; the member picker's rows use the defaults.
struct StatRowLook {
  double tag_w = 104;
  int tag_size = 24, glyph_size = 26, value_size = 24;
  double glyph_w = 32;
};
Control* add_stat_row(Control& parent, const Rect& rect, const Json& data, bool is_growth, const Font& font,
                      const StatRowLook& look = {});

// A skill's kind and cost as the action screens write it: "主动 · 2 AP", "被动".
std::string kind_ap_line(const Json& skill);

// Hides every child at once and frees it at the end of the frame, so a handler may rebuild
// the content that holds its own control.
void discard_children(Control& parent);

}  // namespace action_arrangement
}  // namespace kh
