/*
 * Turns drags, wheel notches and size changes into one whole-number offset, and keeps a long
 * list's rows alive around it. Input enters through on_input, which feeds the ScrollDrag or works
 * out a wheel step; both end in set_scroll_vertical, which clamps, moves the content and calls
 * build_rows_in_view. That pass calls the row builder for each missing run and, when nothing in
 * view is missing, frees rows far away. The two passes share built_: a flag is set before its row
 * is built and cleared when the row is freed.
 */
#include "engine/scroll_container.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene_tree.hpp"

namespace kh {

namespace {

// The clamp comes before the cast because converting a double outside int's range is undefined
// behaviour. So 3e9 gives 2147483647, and -2.7 gives -2.
int whole_toward_zero(double v) {
  constexpr double kLimit = std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(std::clamp(v, -kLimit, kLimit)));
}

}  // namespace

// ---- ScrollDrag ----

void ScrollDrag::press(ScrollContainer* list, Vec2 window_position, double deadzone) {
  list_ = list;
  start_ = window_position;
  start_offset_ = list != nullptr ? list->scroll_vertical() : 0;
  deadzone_ = deadzone;
  pressed_ = true;
  dragging_ = false;
}

void ScrollDrag::move(Vec2 window_position) {
  if (!pressed_) return;
  // This latches: moving back inside the dead zone does not turn the drag into a tap again.
  if (std::abs(window_position.y - start_.y) >= deadzone_) dragging_ = true;
  ScrollContainer* list = list_.get();
  if (!dragging_ || list == nullptr) return;
  // Both points go through the list's present transform, so its own position cancels out and the
  // scale remains. At scale 2, a finger 40 window pixels higher gives a travel of -20, and a start
  // offset of 100 becomes 120.
  const double travel = list->to_local(window_position).y - list->to_local(start_).y;
  list->set_scroll_vertical(whole_toward_zero(start_offset_ - travel));
}

bool ScrollDrag::release() {
  const bool tap = pressed_ && !dragging_;
  pressed_ = false;
  return tap;
}

// ---- ScrollContainer ----

ScrollContainer::ScrollContainer() {
  set_clip_children(true);
  content_ = add<Control>("content");
  content_->set_mouse_filter(MouseFilter::Ignore);
}

double ScrollContainer::content_height() const {
  double bottom = content_->size().y;
  for (const auto& child : content_->children())
    if (auto* c = dynamic_cast<const Control*>(child.get()); c && c->visible()) bottom = std::max(bottom, c->rect().bottom());
  return bottom;
}

int ScrollContainer::max_scroll() const {
  // Rounded up so that a last fraction of a unit can still be reached: content 500.5 high in a
  // list of 300 scrolls to 201.
  return std::max(0, whole_toward_zero(std::ceil(content_height() - size().y)));
}

void ScrollContainer::set_scroll_vertical(int offset) {
  offset = std::clamp(offset, 0, max_scroll());
  // An unchanged offset builds nothing and emits nothing, so callers that change the size or the
  // rows must call build_rows_in_view themselves.
  if (offset == offset_) return;
  // Stored before the builder and the signal run, so a handler that reads or sets the offset again
  // starts from the new value.
  offset_ = offset;
  content_->set_position({0, -static_cast<double>(offset_)});
  build_rows_in_view();
  scrolled.emit(offset_);
}

void ScrollContainer::on_resized() {
  content_->set_size({size().x, content_->size().y});
  set_scroll_vertical(offset_);
  build_rows_in_view();
}

void ScrollContainer::set_rows(int count, double row_h, RowBuilder build) {
  count = std::max(0, count);
  row_h_ = std::max(1.0, row_h);
  build_rows_ = std::move(build);
  built_.assign(static_cast<size_t>(count), false);
  // The height must be set before the offset is clamped, since max_scroll() reads it.
  content_->set_size({size().x, count * row_h_});
  set_scroll_vertical(offset_);  // into the new range
  build_rows_in_view();
}

bool ScrollContainer::row_built(int index) const {
  return index >= 0 && index < static_cast<int>(built_.size()) && built_[static_cast<size_t>(index)];
}

// The rows that overlap the shown part, and one more on either side so that the next row is
// ready before its edge shows.
void ScrollContainer::build_rows_in_view() {
  // Without a height nothing is in view yet; on_resized runs this again once there is one.
  if (built_.empty() || !build_rows_ || size().y <= 0) return;
  const int count = static_cast<int>(built_.size());
  // With rows 100 high, an offset of 250 and a height of 300, first is 2 - 1 = 1 and end is 6 + 1
  // = 7, so rows 1 to 6 are wanted.
  const int first = std::clamp(static_cast<int>(std::floor(offset_ / row_h_)) - 1, 0, count);
  const int end = std::clamp(static_cast<int>(std::ceil((offset_ + size().y) / row_h_)) + 1, 0, count);
  for (int i = first; i < end;) {
    if (built_[static_cast<size_t>(i)]) {
      ++i;
      continue;
    }
    // The whole run is marked as built before the builder is called; if the builder scrolls or
    // resizes the list, the nested pass does not build these rows twice.
    int run_end = i;
    while (run_end < end && !built_[static_cast<size_t>(run_end)]) built_[static_cast<size_t>(run_end++)] = true;
    build_rows_(i, run_end);  // may rebuild the list: nothing of this pass is used after it
    return build_rows_in_view();
  }
  free_rows_out_of_view();
}

void ScrollContainer::free_rows_out_of_view() {
  // At offset 1000 and height 300 the kept band runs from 400 to 1900, much wider than what gets
  // built, so small scrolls back and forth do not keep freeing and rebuilding rows.
  const double keep_top = offset_ - 2 * size().y, keep_bottom = offset_ + 3 * size().y;
  const Control* held = tree() != nullptr ? tree()->captured() : nullptr;
  for (const auto& child : content_->children()) {
    auto* row = dynamic_cast<Control*>(child.get());
    if (row == nullptr || row->is_queued_for_free() || !row->visible()) continue;
    if (row->position().y + row_h_ > keep_top && row->position().y < keep_bottom) continue;
    bool holds_press = false;
    // The captured control may sit deep inside a row, so its ancestors are searched for the row;
    // freeing that row would end the drag under the finger.
    for (const Node* at = held; at != nullptr && !holds_press; at = at->parent()) holds_press = at == row;
    if (holds_press) continue;
    // Rounds to the nearest row, so a position of 299.9999 with rows 100 high still gives 3.
    // Clearing the flag lets the row be built again.
    const int index = static_cast<int>(std::floor(row->position().y / row_h_ + 0.5));
    if (index >= 0 && index < static_cast<int>(built_.size())) built_[static_cast<size_t>(index)] = false;
    row->hide();  // at once: it takes no more presses and counts no more in the content's height
    row->queue_free();
  }
}

// Paints nothing itself. Setting the same offset again clamps it to the current content, and if
// that moves it, rows are built and `scrolled` is emitted during drawing.
void ScrollContainer::draw(Painter& /*painter*/) { set_scroll_vertical(offset_); }

bool ScrollContainer::on_input(const InputEvent& event) {
  switch (event.type) {
    case InputType::PointerDown:
      if (event.button != PointerButton::Left) return false;
      drag_.press(this, event.window_position, deadzone_);
      return true;
    case InputType::PointerMotion:
      if (!drag_.pressed()) return false;
      drag_.move(event.window_position);
      return true;
    case InputType::PointerUp:
      if (event.button != PointerButton::Left || !drag_.pressed()) return false;
      if (drag_.release()) tapped.emit(content_->to_local(event.window_position));
      return true;
    case InputType::Wheel:
      if (event.wheel.y == 0) return false;
      // A positive wheel value moves towards the top: from 200, one notch of 80 gives 120. The
      // event counts as taken even when the list is already at its end.
      set_scroll_vertical(whole_toward_zero(offset_ - event.wheel.y * wheel_step_));
      return true;
    default:
      return false;
  }
}

}  // namespace kh
