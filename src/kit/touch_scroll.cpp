/*
 * Turns pointer events on a list row into either a tap or a drag of the list around it. Binding
 * gives each row one ScrollDrag, which carries a press through its motion to the release and there
 * decides whether it was a tap.
 */
#include "kit/touch_scroll.hpp"

#include <memory>

namespace kh {

namespace {

ScrollContainer* nearest_list(const Control& row) {
  for (Node* at = row.parent(); at != nullptr; at = at->parent())
    if (auto* list = dynamic_cast<ScrollContainer*>(at)) return list;
  return nullptr;
}

bool is_button_event(const InputEvent& e) {
  return e.type == InputType::PointerDown || e.type == InputType::PointerUp || e.type == InputType::Wheel;
}

// Descends into tap rows too: their untagged portraits and labels become Ignore, so a press on
// them reaches the row.
void walk(Control& control) {
  control.set_mouse_filter(control.has_tag(TouchScroll::TAP_TAG) ? MouseFilter::Pass : MouseFilter::Ignore);
  for (const auto& child : control.children())
    if (auto* c = dynamic_cast<Control*>(child.get())) walk(*c);
}

}  // namespace

void TouchScroll::setup(ScrollContainer* list) {
  if (list != nullptr) list->set_deadzone(DEADZONE);
}

void TouchScroll::bind_row(Control* row, std::function<void()> on_tap) {
  if (row == nullptr) return;
  row->set_tag(std::string(TAP_TAG));
  row->set_mouse_filter(MouseFilter::Pass);
  auto drag = std::make_shared<ScrollDrag>();
  row->gui_input.connect(*row, [row, drag, on_tap = std::move(on_tap)](const InputEvent& e) {
    // Motion is not a button event, so it passes this check whatever button it carries.
    if (is_button_event(e) && e.button != PointerButton::Left) return;  // the wheel too
    if (e.is_left_press()) {
      // The list is looked up at each press, so the row may be bound before it has a parent.
      drag->press(nearest_list(*row), e.window_position, DEADZONE);
      row->accept_event();
    } else if (e.is_left_release()) {
      const bool tap = drag->release();
      row->accept_event();
      if (tap && on_tap) on_tap();  // last: the tap may rebuild the list
    } else if (e.type == InputType::PointerMotion && drag->pressed()) {
      drag->move(e.window_position);
      row->accept_event();
    }
  });
}

void TouchScroll::pass_through_content(Control* content) {
  if (content != nullptr) walk(*content);
}

}  // namespace kh
