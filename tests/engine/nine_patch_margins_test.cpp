#include <gtest/gtest.h>

#include "engine/nine_patch.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

// A frame picture shrunk to 4 × 4 pixels still carries the margin 96 of its full size; the
// margins are held at half the picture and half the control, so it draws whole.
TEST(NinePatchMargins, MarginsLargerThanThePictureOrTheControlAreHeld) {
  struct Case {
    int picture;
    Rect control;
  };
  for (const Case& c : {Case{4, {0, 0, 300, 200}}, Case{200, {0, 0, 100, 60}}, Case{4, {0, 0, 3, 3}}}) {
    testing::Harness h(400, 300);
    auto* patch = h.root().add<NinePatch>(Texture::create(Image(c.picture, c.picture, Rgba{200, 40, 30, 255})),
                                          Margins{96, 96, 96, 96});
    patch->set_rect(c.control);
    const int cx = static_cast<int>(c.control.w / 2), cy = static_cast<int>(c.control.h / 2);
    for (Vec2 p : {Vec2{0, 0}, Vec2(cx, cy), Vec2(c.control.w - 1, c.control.h - 1)}) {
      const Color shown = h.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
      EXPECT_GT(shown.r, 0.7f) << c.picture << " at " << p.x << "," << p.y;
    }
    EXPECT_LT(h.pixel(static_cast<int>(c.control.w) + 1, 0).r, 0.1f) << c.picture;  // nothing beyond
  }
}

}  // namespace
}  // namespace kh
