#pragma once
// How the game's lists behave on a touch screen: a list scrolls by vertical drag, and a row
// reacts to a tap only when the finger did not travel 16 pixels up or down. Rows are the only
// parts of a list that take presses.
//
//   auto* list = card->add<ScrollContainer>();
//   TouchScroll::setup(list);
//   for (...) {
//     auto* row = list->content().add<Control>();    // fills the row, above its divider
//     TouchScroll::bind_row(row, [this, id] { open_person(id); });
//     ... the row's portrait, labels and stars ...
//   }
//   TouchScroll::pass_through_content(&list->content());
#include <functional>
#include <string_view>

#include "engine/scroll_container.hpp"

namespace kh {

struct TouchScroll {
  // Window pixels of travel before a press becomes a drag, in rows and in the list itself.
  static constexpr double DEADZONE = 16;
  // The tag of a control bound as a tap row.
  static constexpr std::string_view TAP_TAG = "touch_scroll_tap";

  // Gives the list its dead zone (it never scrolls sideways). Nothing for none.
  static void setup(ScrollContainer* list);
  // Marks the row as a tap row and makes it take presses: a left press and release without a
  // drag runs on_tap; a drag scrolls the nearest list among its ancestors with the finger (a
  // row outside any list still taps, and its drags move nothing). Other buttons and the wheel
  // are left to the list. Nothing for none. Taps make no click sound: rows are not buttons.
  static void bind_row(Control* row, std::function<void()> on_tap);
  // Walks the content and everything in it: tap rows take presses, every other control lets
  // them pass to whatever lies under it. Nothing for none.
  static void pass_through_content(Control* content);
};

}  // namespace kh
