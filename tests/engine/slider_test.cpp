#include <gtest/gtest.h>

#include <vector>

#include "engine/color_rect.hpp"
#include "engine/h_slider.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

// A 0..100 slider in whole steps, 250 wide at (100, 100), recording every change it reports.
struct SliderScene {
  testing::Harness h{600, 300};
  HSlider* slider = nullptr;
  std::vector<double> changes;

  SliderScene() {
    slider = h.root().add<HSlider>();
    slider->set_rect({100, 100, 250, 32});
    slider->value_changed.connect([this](double v) { changes.push_back(v); });
    h.frame();
  }
  Vec2 at(double x) const { return {100 + x, 116}; }
};

TEST(HSlider, APressSetsTheValueUnderThePointer) {
  struct Case {
    double x;
    double value;
  };
  // Without a handle the whole width is the range: 2.5 units a step.
  const Case cases[] = {{0, 0}, {125, 50}, {62.5, 25}, {63, 25}, {64, 26}, {249, 100}};
  for (const Case& c : cases) {
    SliderScene s;
    s.h.press_at(s.at(c.x));
    EXPECT_DOUBLE_EQ(s.slider->value(), c.value) << "x " << c.x;
  }
}

TEST(HSlider, DraggingReportsEachChangeAndClampsPastTheEnds) {
  SliderScene s;
  s.slider->set_value_no_signal(80);
  EXPECT_TRUE(s.changes.empty());
  s.h.pointer_down(s.at(200));  // 80: no change, nothing reported
  for (int step = 1; step <= 20; ++step) s.h.pointer_move(s.at(200 - 2.5 * step));
  s.h.pointer_move(s.at(-50));  // past the left end
  s.h.pointer_up(s.at(-50));
  std::vector<double> expected;
  for (int v = 79; v >= 0; --v) expected.push_back(v);  // on past 60 to the end, step by step
  EXPECT_EQ(s.changes, expected);
  s.h.pointer_move(s.at(125));  // released: moving no longer drags
  EXPECT_DOUBLE_EQ(s.slider->value(), 0);
}

TEST(HSlider, AFastDragStillPassesEveryStepInTurn) {
  // However few motion events a quick finger sends, each whole value between is reported.
  for (int moves : {1, 3}) {
    SliderScene s;
    s.slider->set_value_no_signal(80);
    s.h.pointer_down(s.at(200));
    for (int m = 1; m <= moves; ++m) s.h.pointer_move(s.at(200 - 50.0 * m / moves));
    s.h.pointer_up(s.at(150));
    std::vector<double> expected;
    for (int v = 79; v >= 60; --v) expected.push_back(v);
    EXPECT_EQ(s.changes, expected) << moves << " moves";
  }
  SliderScene s;  // and back up again
  s.slider->set_value_no_signal(10);
  s.h.pointer_down(s.at(25));
  s.h.pointer_move(s.at(37.5));
  EXPECT_EQ(s.changes, (std::vector<double>{11, 12, 13, 14, 15}));
}

TEST(HSlider, ValuesAreSnappedToTheStepAndKeptInTheRange) {
  HSlider slider;
  slider.set_range(10, 50);
  slider.set_step(5);
  slider.set_value(23);
  EXPECT_DOUBLE_EQ(slider.value(), 25);
  slider.set_value(1e300);
  EXPECT_DOUBLE_EQ(slider.value(), 50);
  slider.set_range(40, 0);  // swapped ends are put in order
  EXPECT_DOUBLE_EQ(slider.value(), 40);
  slider.set_step(0);
  slider.set_value(12.3);
  EXPECT_DOUBLE_EQ(slider.value(), 12.3);
}

TEST(HSlider, TheWheelMovesItOnlyWhenScrollable) {
  SliderScene s;
  s.slider->set_value_no_signal(40);
  s.h.wheel(s.at(100), 1);
  EXPECT_DOUBLE_EQ(s.slider->value(), 41);
  s.slider->set_scrollable(false);
  s.h.wheel(s.at(100), 1);
  s.h.wheel(s.at(100), -1);
  EXPECT_DOUBLE_EQ(s.slider->value(), 41);
}

TEST(HSlider, AHandleNarrowsTheRangeSoItsCentreFollowsThePointer) {
  HSlider slider;
  slider.set_size({120, 20});
  slider.set_handle(Texture::create(Image(20, 20)));
  EXPECT_DOUBLE_EQ(slider.value_at(10), 0);
  EXPECT_DOUBLE_EQ(slider.value_at(60), 50);
  EXPECT_DOUBLE_EQ(slider.value_at(110), 100);
  EXPECT_DOUBLE_EQ(slider.position_of(100), 110);
}

TEST(HSlider, DrawsTheFillUpToTheValueOverACentredTrack) {
  testing::Harness h(300, 100);
  h.root().add<ColorRect>(Color::black())->set_rect({0, 0, 300, 100});
  auto* slider = h.root().add<HSlider>();
  slider->set_rect({0, 0, 200, 40});
  slider->set_track_height(20);
  slider->set_track_style(flat_style({.fill = Color{0, 0, 1, 1}}));
  slider->set_fill_style(flat_style({.fill = Color{1, 0, 0, 1}}));
  slider->set_value_no_signal(25);  // filled up to x 50
  EXPECT_EQ(h.pixel(40, 20), (Color{1, 0, 0, 1}));
  EXPECT_EQ(h.pixel(60, 20), (Color{0, 0, 1, 1}));
  EXPECT_EQ(h.pixel(60, 5), Color::black());  // above the 20-high band
}

}  // namespace
}  // namespace kh
