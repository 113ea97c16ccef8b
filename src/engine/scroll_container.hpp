#pragma once
// A vertical scrolling list. Callers add the rows to content(), which is cut to the
// container's rectangle and moved up by the scroll offset (whole units of the container). The
// offset stays within 0 .. max_scroll(): the content's height (its own height, or the lowest
// bottom edge of its visible children, whichever is larger) less the container's; when the
// content shrinks, the offset is brought back into range at the next drawing.
//
// Presses that reach the container itself (on its background, or through content whose
// controls let presses pass) scroll it by vertical drag: a press becomes a drag once it has
// travelled the dead zone up or down, in window pixels; from then on the content follows the
// finger, the travel taken in the container's own units, so it moves with the finger at every
// window scale. A press released before that is a tap (`tapped`). The wheel scrolls by
// `wheel_step` units a notch. Rows that take presses themselves can drive the list the same
// way with a ScrollDrag of their own.
//
// A long list of rows of one height need not build them all: set_rows makes the content that
// many rows high and builds each row only once it comes into view (or within one row of it),
// as the list is scrolled, resized or given its rows. A row that has scrolled more than two
// list heights out of view is freed, and built again if it comes back, so a list holds a few
// screens of rows however long it is; the row that holds a press (a finger dragging the
// list by it) stays until the press ends.
//
//   discard_children(list->content());
//   list->set_rows(count, ROW_H, [this](int first, int end) { for (...) add_row(i, i * ROW_H); });
#include <functional>
#include <vector>

#include "engine/control.hpp"

namespace kh {

class ScrollContainer;

// One press followed over a list: a tap until it has moved `deadzone` window pixels up or down
// (sideways travel never counts), then a drag that sets the list's offset to the offset at the
// press less the vertical travel. Dragging stays set until the next press.
class ScrollDrag {
 public:
  // `list` may be null: the press can still tap, and its drags move nothing.
  void press(ScrollContainer* list, Vec2 window_position, double deadzone);
  void move(Vec2 window_position);
  // Ends the press; true when it was a tap (pressed, and no drag began).
  bool release();
  bool pressed() const { return pressed_; }
  bool dragging() const { return dragging_; }

 private:
  Weak<ScrollContainer> list_;
  Vec2 start_;
  int start_offset_ = 0;
  double deadzone_ = 0;
  bool pressed_ = false;
  bool dragging_ = false;
};

class ScrollContainer : public Control {
 public:
  ScrollContainer();

  // Where the rows go. It follows the container's width; its height may be set or left to its
  // children.
  Control& content() { return *content_; }
  double content_height() const;

  int scroll_vertical() const { return offset_; }
  // Kept within 0 .. max_scroll().
  void set_scroll_vertical(int offset);
  int max_scroll() const;

  // Travel, in window pixels, before a press on the container becomes a drag (0 by default).
  double deadzone() const { return deadzone_; }
  void set_deadzone(double window_pixels) { deadzone_ = window_pixels; }
  double wheel_step() const { return wheel_step_; }
  void set_wheel_step(double units) { wheel_step_ = units; }

  // Builds rows [first, end) into content(), each at index × row height; called for every run
  // of rows that has come into view since the last call.
  using RowBuilder = std::function<void(int first, int end)>;
  // The content becomes `count` rows `row_h` high, none built yet; those in view are built at
  // once. The caller empties the content first, and from then on everything in it is a row,
  // row i being what stands at i × row_h. The offset is kept (within the new range).
  void set_rows(int count, double row_h, RowBuilder build);
  bool row_built(int index) const;

  // A press on the container released without dragging, at its point in the content's units.
  Signal<Vec2> tapped;
  // Whenever the offset changes.
  Signal<int> scrolled;

 protected:
  bool on_input(const InputEvent& event) override;
  void on_resized() override;
  void draw(Painter& painter) override;

 private:
  void build_rows_in_view();
  void free_rows_out_of_view();

  Control* content_;
  int offset_ = 0;
  double row_h_ = 0;
  RowBuilder build_rows_;
  std::vector<bool> built_;
  double deadzone_ = 0;
  double wheel_step_ = 80;
  ScrollDrag drag_;
};

}  // namespace kh
