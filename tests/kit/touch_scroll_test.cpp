#include "kit/touch_scroll.hpp"

#include <gtest/gtest.h>

#include "engine/button.hpp"
#include "engine/color_rect.hpp"
#include "kit/label_factory.hpp"
#include "kit/kit_fixture.hpp"
#include "support/scroll_list.hpp"

namespace kh {
namespace {

// A 400 × 300 list at (100, 100) of ten rows 100 high. Each row holds a bound control over its
// top 90 units, a name label over it and a divider below it.
class TouchLists : public KitTest {
 protected:
  void build(double canvas_scale = 1.0) {
    list = testing::add_scroll_list(h.root(), canvas_scale);
    TouchScroll::setup(list);
    fill_rows();
  }
  void fill_rows() {
    for (int i = 0; i < 10; ++i) {
      auto* row = list->content().add<Control>("row" + std::to_string(i));
      row->set_rect({0, i * 100.0, 400, 100});
      auto* hit = row->add<Control>("hit" + std::to_string(i));
      hit->set_rect({0, 0, 400, 90});
      TouchScroll::bind_row(hit, [this, i] { taps.push_back(i); });
      auto* name = row->add_child(_label("族人" + std::to_string(i), 28, Color::black()));
      name->set_rect({20, 20, 200, 40});
      name->set_mouse_filter(MouseFilter::Stop);  // as a careless row might leave it
      row->add<ColorRect>(Color::rgb(0x8a7b6b))->set_rect({0, 98, 400, 2});
    }
    TouchScroll::pass_through_content(&list->content());
  }
  void send(InputType type, PointerButton button, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.window_position = at;
    if (type == InputType::Wheel) e.wheel = {0, -1};
    h.tree().dispatch(e);
    h.frame();
  }

  ScrollContainer* list = nullptr;
  std::vector<int> taps;
};

TEST_F(TouchLists, ShortTravelTapsAndTheDeadZoneStartsADrag) {
  build();
  list->set_scroll_vertical(100);
  h.pointer_down({300, 150});  // row 1 now sits at the top
  h.pointer_move({300, 165});
  h.pointer_move({300, 150});
  h.pointer_up({300, 150});
  EXPECT_EQ(taps, (std::vector<int>{1}));
  EXPECT_EQ(list->scroll_vertical(), 100);

  h.pointer_down({300, 150});
  h.pointer_move({380, 150});  // sideways travel never counts
  h.pointer_move({300, 166});
  EXPECT_EQ(list->scroll_vertical(), 84);  // follows the finger down
  h.pointer_move({300, 150});
  h.pointer_up({300, 150});
  EXPECT_EQ(list->scroll_vertical(), 100);
  EXPECT_EQ(taps.size(), 1u);  // a drag never taps, even when it comes back

  h.drag({300, 250}, {300, 210});  // 40 up
  EXPECT_EQ(list->scroll_vertical(), 140);
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(TouchLists, DragsFollowTheFingerInCanvasUnits) {
  build(0.5);
  h.drag({150, 150}, {150, 120});  // 30 window pixels: 60 canvas units
  EXPECT_EQ(list->scroll_vertical(), 60);
  h.drag({150, 150}, {150, 138});  // 12 window pixels is 24 units, still inside the dead zone
  EXPECT_EQ(list->scroll_vertical(), 60);
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(TouchLists, OtherButtonsAndTheWheelGoToTheList) {
  build();
  send(InputType::PointerDown, PointerButton::Right, {300, 150});
  send(InputType::PointerUp, PointerButton::Right, {300, 150});
  EXPECT_TRUE(taps.empty());
  send(InputType::Wheel, PointerButton::None, {300, 150});
  EXPECT_EQ(list->scroll_vertical(), 80);
  EXPECT_TRUE(taps.empty());
}

TEST_F(TouchLists, PassThroughLeavesOnlyTheBoundRowsTakingPresses) {
  build();
  Control* name = h.find_text("族人0");
  EXPECT_EQ(name->mouse_filter(), MouseFilter::Ignore);
  EXPECT_EQ(h.find("row0")->mouse_filter(), MouseFilter::Ignore);
  EXPECT_TRUE(h.find("hit0")->has_tag(TouchScroll::TAP_TAG));
  EXPECT_EQ(h.tree().hit_test({150, 140}), h.find("hit0"));  // on the label: the row beneath
  EXPECT_EQ(h.tree().hit_test({150, 196}), list);            // on the divider: the list
  h.drag({300, 196}, {300, 146});  // a drag from the divider scrolls the list itself
  EXPECT_EQ(list->scroll_vertical(), 50);
  EXPECT_TRUE(taps.empty());
}

TEST_F(TouchLists, ARowOutsideAnyListTapsAndItsDragsMoveNothing) {
  int taps_outside = 0;
  auto* row = h.root().add<Control>();
  row->set_rect({600, 600, 300, 100});
  TouchScroll::bind_row(row, [&] { ++taps_outside; });
  h.press(*row);
  h.drag({700, 650}, {700, 610});
  EXPECT_EQ(taps_outside, 1);
  TouchScroll::bind_row(nullptr, [] {});
  TouchScroll::pass_through_content(nullptr);
  TouchScroll::setup(nullptr);
}

TEST_F(TouchLists, ATapMayRebuildTheListThatHoldsIt) {
  build();
  int rebuilds = 0;
  auto* row = list->content().add<Control>("rebuild");
  row->set_rect({0, 1000, 400, 100});
  TouchScroll::bind_row(row, [&] {
    ++rebuilds;
    list->content().queue_free_children();
    fill_rows();
  });
  list->set_scroll_vertical(800);
  h.press_at({300, 350});
  h.frame();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(list->content().child_count(), 10u);
  h.press_at({300, 150});
  EXPECT_FALSE(taps.empty());
}

}  // namespace
}  // namespace kh
