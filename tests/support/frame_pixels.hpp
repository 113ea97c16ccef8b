#pragma once
// A line frame's look as the window shows it: one pixel in the middle of each of its bands,
// read across the frame's left edge a little below its top line, where rows and buttons keep
// their content clear. Works at any scale of the design canvas.
//
//   const FramePixels look = frame_pixels(h, *frame, 4, 8, 2);
//   expect_color(look.outer, card_palette::SELECT_RED);
#include <gtest/gtest.h>

#include "engine/color.hpp"
#include "engine/control.hpp"
#include "engine/image.hpp"
#include "support/harness.hpp"

namespace kh::testing {

struct FramePixels {
  Color outer;    // the outer line
  Color between;  // between the two lines: the fill, else what lies under the frame
  Color inner;    // the inner line (or the fill again where there is none)
  Color inside;   // just inside the inner line
};

// `outer_w`, `inset` and `inner_w` in design units, as the frame should be drawn.
inline FramePixels frame_pixels(Harness& h, const Control& frame, double outer_w, double inset, double inner_w) {
  const Image shot = h.capture();
  const double row = inset + inner_w + 6;
  auto at = [&](double x) {
    const Vec2 p = frame.global_transform().apply({x, row});
    const Rgba c = shot.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return Color::rgb8(c.r, c.g, c.b);
  };
  return {at(outer_w / 2), at((outer_w + inset) / 2), at(inset + inner_w / 2), at(inset + inner_w + 3)};
}

inline void expect_color(Color actual, Color expected, float tolerance = 3.0f / 255) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// `top` at its opacity over an opaque `bottom`.
inline Color over(Color top, Color bottom) {
  auto mix = [&](float a, float b) { return a * top.a + b * (1 - top.a); };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 1};
}

}  // namespace kh::testing
