#include "engine/scroll_container.hpp"

#include <gtest/gtest.h>

#include "engine/color_rect.hpp"
#include "support/harness.hpp"
#include "support/scroll_list.hpp"

namespace kh {
namespace {

// A 400 × 300 list at (100, 100) of the canvas, ten rows of 100 that let presses pass.
struct List {
  explicit List(double canvas_scale = 1.0) {
    list = testing::add_scroll_list(h.root(), canvas_scale);
    list->set_deadzone(16);
    for (int i = 0; i < 10; ++i) {
      auto* row = list->content().add<ColorRect>(Color::rgb(i % 2 ? 0x334455 : 0xccbbaa));
      row->set_rect({0, i * 100.0, 400, 100});
      row->set_mouse_filter(MouseFilter::Ignore);
    }
    list->tapped.connect([this](Vec2 at) { taps.push_back(at); });
  }
  testing::Harness h;
  ScrollContainer* list;
  std::vector<Vec2> taps;
};

TEST(ScrollContainer, RangeComesFromTheContentAndTheOffsetStaysInIt) {
  List l;
  EXPECT_EQ(l.list->content_height(), 1000);
  EXPECT_EQ(l.list->max_scroll(), 700);
  l.list->set_scroll_vertical(5000);
  EXPECT_EQ(l.list->scroll_vertical(), 700);
  EXPECT_EQ(l.list->content().position().y, -700);
  l.list->set_scroll_vertical(-3);
  EXPECT_EQ(l.list->scroll_vertical(), 0);
  l.list->set_scroll_vertical(650);
  for (int i = 0; i < 4; ++i) l.list->content().child(9 - i)->queue_free();  // the list shrinks
  l.h.frame();
  EXPECT_EQ(l.list->scroll_vertical(), 300);
  l.list->set_size({400, 1200});  // taller than its content: nothing to scroll
  EXPECT_EQ(l.list->max_scroll(), 0);
  EXPECT_EQ(l.list->scroll_vertical(), 0);
}

TEST(ScrollContainer, TravelBelowTheDeadZoneTapsAndFromItOnDrags) {
  List l;
  l.list->set_scroll_vertical(100);
  l.h.drag({300, 250}, {300, 265});  // 15 down, released there
  l.h.drag({300, 250}, {300, 235});  // 15 up
  EXPECT_EQ(l.list->scroll_vertical(), 100);
  ASSERT_EQ(l.taps.size(), 2u);
  EXPECT_EQ(l.taps[0], (Vec2{200, 265}));  // in the content's units, scroll included

  l.h.pointer_down({300, 250});
  l.h.pointer_move({340, 250});  // sideways never counts
  l.h.pointer_move({300, 266});
  EXPECT_EQ(l.list->scroll_vertical(), 84);  // the content follows the finger down
  l.h.pointer_move({300, 250});  // back: still a drag, no tap at the end
  l.h.pointer_up({300, 250});
  EXPECT_EQ(l.list->scroll_vertical(), 100);
  EXPECT_EQ(l.taps.size(), 2u);

  l.h.drag({300, 350}, {300, 310});  // 40 up
  EXPECT_EQ(l.list->scroll_vertical(), 140);
}

TEST(ScrollContainer, ContentFollowsTheFingerAtAnyCanvasScale) {
  List l(0.5);  // one window pixel is two canvas units
  l.h.drag({150, 150}, {150, 130});  // 20 window pixels up: past the dead zone
  EXPECT_EQ(l.list->scroll_vertical(), 40);
  l.h.drag({150, 150}, {150, 136});  // 14 window pixels: a tap, whatever it is in units
  EXPECT_EQ(l.list->scroll_vertical(), 40);
  EXPECT_EQ(l.taps.size(), 1u);
}

TEST(ScrollContainer, WheelScrollsByItsStep) {
  List l;
  l.h.wheel({300, 250}, -1);  // towards the player: down the list
  EXPECT_EQ(l.list->scroll_vertical(), 80);
  l.list->set_wheel_step(50);
  l.h.wheel({300, 250}, 1);
  EXPECT_EQ(l.list->scroll_vertical(), 30);
  l.h.wheel({700, 250}, -1);  // outside the list
  EXPECT_EQ(l.list->scroll_vertical(), 30);
}

TEST(ScrollContainer, RowsOutsideTheViewNeitherDrawNorTakePresses) {
  List l;
  auto* button_row = l.list->content().add<ColorRect>(Color::rgb(0xff0000));
  button_row->set_rect({0, 500, 400, 100});  // below the 300 visible units
  button_row->set_mouse_filter(MouseFilter::Stop);  // a colour rectangle is decoration unless told
  EXPECT_NE(l.h.tree().hit_test({300, 450}), button_row);
  l.list->set_scroll_vertical(400);  // now at 100 .. 200 of the view
  EXPECT_EQ(l.h.tree().hit_test({300, 250}), button_row);
  const Color shown = l.h.pixel(300, 250);
  EXPECT_GT(shown.r, 0.9f);
  EXPECT_LT(shown.g, 0.1f);
  EXPECT_LT(l.h.pixel(300, 420).r, 0.1f);  // below the list: cut off, the black window
}

// A list of a thousand rows of 100, built by set_rows; each build pass is noted.
struct LongList : List {
  LongList() {
    clear();
    h.frame();
    list->set_rows(1000, 100, [this](int first, int end) { build(first, end); });
  }
  // As a list is emptied for new rows: hidden at once, freed at the end of the frame.
  void clear() {
    for (const auto& child : list->content().children()) {
      static_cast<Control*>(child.get())->hide();
      child->queue_free();
    }
  }
  void build(int first, int end) {
    passes.push_back({first, end});
    for (int i = first; i < end; ++i) {
      auto* row = list->content().add<ColorRect>(Color::rgb(0x334455));
      row->set_rect({0, i * 100.0, 400, 100});
      row->set_mouse_filter(MouseFilter::Ignore);
    }
  }
  int shown_rows() const {
    int n = 0;
    for (const auto& child : list->content().children()) n += static_cast<const Control*>(child.get())->visible();
    return n;
  }
  std::vector<std::pair<int, int>> passes;
};

TEST(ScrollContainer, RowsAreBuiltAsTheyComeIntoView) {
  LongList l;
  EXPECT_EQ(l.list->max_scroll(), 1000 * 100 - 300);
  // Rows 0..2 show, and one more below.
  EXPECT_EQ(l.passes, (std::vector<std::pair<int, int>>{{0, 4}}));
  l.h.drag({300, 350}, {300, 150});  // 200 up the screen: rows 2..4 show
  l.list->set_scroll_vertical(250);
  l.h.wheel({300, 250}, -1);  // 80 on: 330 .. 630
  EXPECT_EQ(l.passes.back().second, 8);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(l.list->row_built(i)) << i;
  EXPECT_FALSE(l.list->row_built(8));
  const size_t passes = l.passes.size();
  l.list->set_scroll_vertical(0);  // back up: nothing built again
  EXPECT_EQ(l.passes.size(), passes);
  l.list->set_scroll_vertical(50'000);  // a jump builds only around where it lands
  EXPECT_EQ(l.passes.back(), (std::pair<int, int>{499, 504}));
  // and frees what lies far behind: the list holds a few screens of rows, however long.
  EXPECT_EQ(l.shown_rows(), 5);
  EXPECT_FALSE(l.list->row_built(0));
  l.list->set_scroll_vertical(0);  // coming back builds them again
  EXPECT_EQ(l.passes.back(), (std::pair<int, int>{0, 4}));
  EXPECT_EQ(l.shown_rows(), 4);
}

TEST(ScrollContainer, TheRowHoldingAPressStaysUntilItsRelease) {
  LongList l;
  auto* first = static_cast<Control*>(l.list->content().child(0));
  first->set_mouse_filter(MouseFilter::Stop);
  l.h.pointer_down({300, 150});  // on the first row, which now holds the press
  l.list->set_scroll_vertical(50'000);
  EXPECT_TRUE(l.list->row_built(0));
  EXPECT_FALSE(l.list->row_built(1));
  EXPECT_TRUE(first->visible());
  l.h.pointer_up({300, 150});
  l.list->set_scroll_vertical(50'100);
  EXPECT_FALSE(l.list->row_built(0));
  EXPECT_FALSE(first->visible());
}

TEST(ScrollContainer, NewRowsKeepTheOffsetWithinTheirRange) {
  LongList l;
  l.list->set_scroll_vertical(5'000);
  l.clear();
  l.passes.clear();
  l.list->set_rows(1000, 100, [&l](int first, int end) { l.build(first, end); });
  EXPECT_EQ(l.list->scroll_vertical(), 5'000);  // a refreshed list stays where it was
  EXPECT_EQ(l.passes, (std::vector<std::pair<int, int>>{{49, 54}}));
  l.clear();
  l.list->set_rows(2, 100, [&l](int first, int end) { l.build(first, end); });
  EXPECT_EQ(l.list->scroll_vertical(), 0);
  EXPECT_EQ(l.passes.back(), (std::pair<int, int>{0, 2}));
  l.list->set_size({400, 0});  // a list with no height builds nothing
  l.list->set_rows(5, 100, [&l](int first, int end) { l.build(first, end); });
  EXPECT_FALSE(l.list->row_built(0));
  l.list->set_size({400, 150});  // until it is given one
  EXPECT_TRUE(l.list->row_built(2));
  EXPECT_FALSE(l.list->row_built(3));
}

}  // namespace
}  // namespace kh
