#include "engine/silhouette.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace kh {
namespace {

const Rgba kInk{20, 20, 20, 255};
const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{200, 60, 35, 255};

std::set<std::pair<int, int>> coloured(const Image& image) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y).a > 0) out.insert({x, y});
  return out;
}

std::uint8_t alpha_byte(double strength) { return static_cast<std::uint8_t>(std::lround(strength * 255)); }

EdgeGlowLook red_glow(int pad, int out_radius, int in_radius) {
  EdgeGlowLook look;
  look.pad = pad;
  look.outward_radius = out_radius;
  look.inward_radius = in_radius;
  look.color = kRed;
  look.out_near = 0.84;
  look.out_far = 0.04;
  look.in_near = 0.84;
  look.in_far = 0.04;
  look.falloff = 2.0;
  look.min_alpha = 115;
  return look;
}

TEST(Silhouette, StrokeOfRadiusOneTakesTheFourNeighboursOutsideOnly) {
  Image dot(5, 5);
  dot.set_pixel(2, 2, kInk);
  const Image stroke = silhouette_outer_stroke(dot, 1, kBlack, 51);
  EXPECT_EQ(coloured(stroke), (std::set<std::pair<int, int>>{{2, 1}, {1, 2}, {3, 2}, {2, 3}}));
  EXPECT_EQ(stroke.pixel(2, 1), kBlack);
  // A faint pixel next to the silhouette is not part of it and takes the outline.
  dot.set_pixel(3, 2, {0, 0, 0, 40});
  EXPECT_EQ(silhouette_outer_stroke(dot, 1, kBlack, 51).pixel(3, 2), kBlack);
}

TEST(Silhouette, NothingOpaqueGivesNoStrokeAndNoGlow) {
  Image faint(8, 6, {10, 10, 10, 50});
  EXPECT_TRUE(coloured(silhouette_outer_stroke(faint, 3, kBlack, 51)).empty());
  const Image glow = silhouette_edge_glow(faint, red_glow(5, 4, 2));
  EXPECT_EQ(glow.width(), 18);
  EXPECT_EQ(glow.height(), 16);
  EXPECT_TRUE(coloured(glow).empty());
}

TEST(Silhouette, FullyOpaqueRectangleHasNoStrokeAndGlowsInTheMarginAndAlongItsBorder) {
  const Image block(10, 8, kInk);
  EXPECT_TRUE(coloured(silhouette_outer_stroke(block, 2, kBlack, 51)).empty());

  const int pad = 6;
  const Image glow = silhouette_edge_glow(block, red_glow(pad, 4, 2));
  ASSERT_EQ(glow.width(), 10 + 2 * pad);
  // On the edge: the near strength; one pixel out: (1 - 1/4)^2 of the way from far to near.
  EXPECT_EQ(glow.pixel(pad, pad).a, alpha_byte(0.84));
  EXPECT_EQ(glow.pixel(pad - 1, pad + 3).a, alpha_byte(0.04 + 0.80 * 0.75 * 0.75));
  EXPECT_EQ(glow.pixel(pad - 1, pad + 3).r, kRed.r);
  // Inward: one pixel in from the left edge of the middle row, (1 - 1/2)^2; two in, the far
  // strength; three in, beyond the inward radius, nothing: the middle shows the plaque's art.
  EXPECT_EQ(glow.pixel(pad + 1, pad + 4).a, alpha_byte(0.04 + 0.80 * 0.25));
  EXPECT_EQ(glow.pixel(pad + 2, pad + 4).a, alpha_byte(0.04));
  EXPECT_EQ(glow.pixel(pad + 3, pad + 4).a, 0);
  // Beyond the outward radius, nothing.
  EXPECT_EQ(glow.pixel(pad - 5, pad + 4).a, 0);
}

TEST(Silhouette, GlowSidesSwitchOffAtRadiusZeroAndFalloffHasAFloor) {
  const Image block(10, 8, kInk);
  const int pad = 6;
  const Image no_out = silhouette_edge_glow(block, red_glow(pad, 0, 2));
  for (auto [x, y] : coloured(no_out)) {
    EXPECT_GE(x, pad);
    EXPECT_GE(y, pad);
    EXPECT_LT(x, pad + 10);
    EXPECT_LT(y, pad + 8);
  }
  EXPECT_FALSE(coloured(no_out).empty());
  // Without an inward side even the edge pixels, being inside, stay clear.
  const Image no_in = silhouette_edge_glow(block, red_glow(pad, 4, 0));
  EXPECT_EQ(no_in.pixel(pad, pad + 4).a, 0);
  EXPECT_EQ(no_in.pixel(pad - 1, pad + 4).a, alpha_byte(0.04 + 0.80 * 0.75 * 0.75));

  // A falloff of 0 or below counts as 0.01: nearly the near strength right out to the radius.
  EdgeGlowLook flat = red_glow(pad, 4, 2);
  flat.falloff = -3;
  EXPECT_EQ(silhouette_edge_glow(block, flat).pixel(pad - 3, pad + 4).a,
            alpha_byte(0.04 + 0.80 * std::pow(0.25, 0.01)));
}

}  // namespace
}  // namespace kh
