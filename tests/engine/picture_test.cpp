/*
 * Checks where pictures and nine-patches put their pixels, first as computed rectangles and then
 * as colours read back from a rendered window. The drawing tests build small textures of flat red,
 * green and blue areas, so the colour at one point tells which part of the source landed there.
 * Comparisons go through near(), which allows for small rounding differences.
 */
#include "engine/picture.hpp"

#include <gtest/gtest.h>

#include "engine/nine_patch.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// Three upright bands, red | green | blue, each `band` pixels wide.
TexturePtr bands(int band, int height) {
  Image image(3 * band, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 3 * band; ++x) image.set_pixel(x, y, x < band ? kRed : x < 2 * band ? kGreen : kBlue);
  }
  return Texture::create(std::move(image));
}

// Alpha is ignored, and each channel may be off by up to 7 of 255.
bool near(Color c, Rgba want) {
  return std::abs(Color::byte(c.r) - want.r) < 8 && std::abs(Color::byte(c.g) - want.g) < 8 &&
         std::abs(Color::byte(c.b) - want.b) < 8;
}

TEST(PicturePlacement, EachStretchModeAndAtlasRegion) {
  struct Case {
    StretchMode mode;
    std::optional<PixelRect> region;
    Rect dest, source;
  };
  // The texture is 200 × 100 and the picture 100 × 100. Centred scales by 0.5 to 100 × 50, leaving
  // (100 - 50) / 2 = 25 above; covered keeps scale 1 and cuts 50 source pixels from each side.
  const Case cases[] = {
      {StretchMode::Stretch, std::nullopt, {0, 0, 100, 100}, {0, 0, 200, 100}},
      {StretchMode::KeepAspectCentered, std::nullopt, {0, 25, 100, 50}, {0, 0, 200, 100}},
      {StretchMode::KeepAspectCovered, std::nullopt, {0, 0, 100, 100}, {50, 0, 100, 100}},
      {StretchMode::KeepAspectCentered, PixelRect{20, 10, 50, 25}, {0, 25, 100, 50}, {20, 10, 50, 25}},
      // A region reaching past the texture is cut to it.
      {StretchMode::Stretch, PixelRect{150, 50, 100, 100}, {0, 0, 100, 100}, {150, 50, 50, 50}},
  };
  for (const Case& c : cases) {
    Picture picture(Texture::create(Image(200, 100)), c.mode);
    picture.set_region(c.region);
    picture.set_size({100, 100});
    const auto place = picture.placement();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->dest, c.dest) << static_cast<int>(c.mode);
    EXPECT_EQ(place->source, c.source) << static_cast<int>(c.mode);
  }
  Picture empty;
  empty.set_size({10, 10});
  EXPECT_FALSE(empty.placement());
  Picture outside(Texture::create(Image(20, 20)));
  // The region starts at 30 on a texture that ends at 20, so nothing is left once it is cut, and
  // there is no placement.
  outside.set_region(PixelRect{30, 30, 5, 5});
  outside.set_size({10, 10});
  EXPECT_FALSE(outside.placement());
}

TEST(PictureDrawing, CoveredShowsTheMiddleAndCentredLeavesBands) {
  testing::Harness h(200, 200);
  // The texture is 300 × 100, so covering 200 × 200 doubles it and shows source x 100 to 200,
  // exactly the green band.
  auto& covered = *h.root().add<Picture>(bands(100, 100), StretchMode::KeepAspectCovered);
  covered.set_rect({0, 0, 200, 200});
  EXPECT_TRUE(near(h.pixel(10, 100), kGreen));
  EXPECT_TRUE(near(h.pixel(190, 100), kGreen));

  covered.set_stretch(StretchMode::KeepAspectCentered);  // 200 × 66.7 in the middle
  EXPECT_TRUE(near(h.pixel(10, 100), kRed));
  EXPECT_TRUE(near(h.pixel(190, 100), kBlue));
  EXPECT_FALSE(near(h.pixel(100, 20), kGreen));
}

TEST(NinePatchDrawing, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
  // 30 × 30: red corners of 10, green edges, blue centre.
  Image image(30, 30, kGreen);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool edge_x = x < 10 || x >= 20, edge_y = y < 10 || y >= 20;
      if (edge_x && edge_y) image.set_pixel(x, y, kRed);
      if (!edge_x && !edge_y) image.set_pixel(x, y, kBlue);
    }
  }
  testing::Harness h(200, 200);
  auto& patch = *h.root().add<NinePatch>(Texture::create(std::move(image)), Margins{10, 10, 10, 10});
  // The patch ends at x 180 and y 120, so its last corner starts at (170, 110) and holds (174,
  // 114). Plain stretching would make corners 160 / 3 = 53 wide, and the point at x 33 would be
  // red.
  patch.set_rect({20, 20, 160, 100});
  EXPECT_TRUE(near(h.pixel(25, 25), kRed));
  EXPECT_TRUE(near(h.pixel(174, 114), kRed));
  EXPECT_TRUE(near(h.pixel(33, 25), kGreen));   // just past the corner: top edge
  EXPECT_TRUE(near(h.pixel(100, 25), kGreen));
  EXPECT_TRUE(near(h.pixel(25, 70), kGreen));
  EXPECT_TRUE(near(h.pixel(100, 70), kBlue));
}

}  // namespace
}  // namespace kh
