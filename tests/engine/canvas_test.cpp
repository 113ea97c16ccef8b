/*
 * Checks how the design canvas is scaled and centred in a window, and how an open screen takes on
 * new window sizes.
 */
#include <gtest/gtest.h>

#include "engine/design_canvas.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

TEST(DesignCanvas, FitsScaledAndCentred) {
  struct Case {
    Vec2 window;
    double scale;
    Vec2 offset;
  };
  // The smaller ratio to 1080 × 1920 wins, and the spare space is halved. A 720 × 1920 window
  // gives 2/3 across and 1 down, so the canvas is 1280 high and 320 is left above it.
  const Case cases[] = {
      {{1080, 1920}, 1.0, {0, 0}},
      {{2160, 1920}, 1.0, {540, 0}},
      {{720, 1280}, 2.0 / 3.0, {0, 0}},
      {{720, 1920}, 2.0 / 3.0, {0, 320}},
      {{540, 960}, 0.5, {0, 0}},
  };
  for (const Case& c : cases) {
    auto fit = fit_canvas(c.window);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->scale, c.scale, 1e-12);
    EXPECT_NEAR(fit->offset.x, c.offset.x, 1e-9);
    EXPECT_NEAR(fit->offset.y, c.offset.y, 1e-9);
  }
  EXPECT_FALSE(fit_canvas({0, 0}));
  EXPECT_FALSE(fit_canvas({0, 960}));
}

TEST(DesignCanvas, ScreenFollowsTheWindowAndSkipsSizeZero) {
  testing::Harness h(540, 960);
  h.tree().register_screen("s", [] { return std::make_unique<Screen>(); });
  h.open("s");
  Screen* screen = h.tree().current_screen();
  int resizes = 0;
  // Connected after opening, so the screen's first sizing is not counted.
  screen->resized.connect([&] { ++resizes; });
  EXPECT_EQ(screen->size(), (Vec2{540, 960}));
  h.resize(720, 1280);
  EXPECT_EQ(screen->size(), (Vec2{720, 1280}));
  h.tree().set_window_size({0, 0});
  EXPECT_EQ(screen->size(), (Vec2{720, 1280}));
  EXPECT_EQ(resizes, 1);
}

}  // namespace
}  // namespace kh
