/*
 * Checks the engine's picture type on small pictures whose right answers can be worked out by
 * hand: resizing, cutting, turning, finding the visible area, drawing SVG, and reading and writing
 * files. The tests share just one colour constant and otherwise build their own pictures. The
 * size-limit test sends the same bytes through a file and through memory, expects both ways to
 * agree, and compares the process's peak memory before and after to show that a refusal comes
 * before the pixels are unpacked.
 */
#include "engine/image.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "core/files.hpp"
#include "support/picture_files.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

const Rgba kRed{255, 0, 0, 255};

TEST(ImageLanczos, KnownStepUpscaledTwice) {
  // A black-to-white step of two pixels doubled: the kernel's overshoot is clamped at both ends.
  Image step(2, 1);
  step.set_pixel(0, 0, {0, 0, 0, 255});
  step.set_pixel(1, 0, {255, 255, 255, 255});
  const Image out = step.resized(4, 1);
  ASSERT_EQ(out.width(), 4);
  // The step is symmetric about its middle, so mirrored results add up to 255: 0 + 255 and 54 +
  // 201.
  const int expected[] = {0, 54, 201, 255};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(out.pixel(x, 0).r, expected[x]) << "x " << x;
    EXPECT_EQ(out.pixel(x, 0).a, 255);
  }
}

TEST(ImageResize, FlatColourStaysFlatAtEverySizeWithEitherFilter) {
  // Alpha 200 is deliberately partial: a filter that weights colour by alpha has to divide it out
  // again, and a rounding slip there would change the colour.
  const Rgba jade{60, 140, 110, 200};
  const Image flat(37, 23, jade);
  for (ResizeFilter filter : {ResizeFilter::Lanczos, ResizeFilter::Linear}) {
    // In turn: the same size, smaller, larger, a single pixel, and one axis changed while the
    // other stays.
    for (auto [w, h] : {std::pair{37, 23}, {5, 3}, {100, 71}, {1, 1}, {37, 2}}) {
      const Image out = flat.resized(w, h, filter);
      ASSERT_EQ(out.width(), w);
      ASSERT_EQ(out.height(), h);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // ASSERT rather than EXPECT, so a broken filter stops at its first wrong pixel instead
          // of reporting thousands.
          ASSERT_EQ(out.pixel(x, y), jade) << w << "x" << h << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(ImageLanczos, StripesShrinkToMidGreyAndTransparencyLeavesNoFringe) {
  Image stripes(64, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 64; ++x) stripes.set_pixel(x, y, x % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255});
  const Image half = stripes.resized(32, 4);
  // Black and white average 127.5, so 127 to 129 pass. Four columns at either end are left out,
  // because there the kernel reaches past the picture's border and the average may differ.
  for (int x = 4; x < 28; ++x) EXPECT_NEAR(half.pixel(x, 2).r, 128, 1) << x;

  // Red beside transparent green: colour under transparency must not bleed into the edge.
  Image edge(16, 4, Rgba{0, 255, 0, 0});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) edge.set_pixel(x, y, kRed);
  const Image big = edge.resized(40, 10);
  for (int x = 0; x < 40; ++x) {
    const Rgba p = big.pixel(x, 5);
    // A pixel with alpha 0 shows no colour, so its colour is not held to anything.
    if (p.a > 0) {
      // Alpha is set to 0 on both sides to compare colour alone; alpha itself may fall gradually
      // across the edge, which lies at x = 8 × 2.5 = 20.
      EXPECT_EQ((Rgba{p.r, p.g, p.b, 0}), (Rgba{255, 0, 0, 0})) << x;
    }
  }
  // A zero side gives an empty picture, not a failure.
  EXPECT_TRUE(edge.resized(0, 3).empty());
}

TEST(ImageCut, RegionAndCropStayInsideThePicture) {
  Image img(10, 6);
  img.set_pixel(9, 5, kRed);
  // The region asks for x 8 to 18 and y 4 to 14, but the picture ends at 10 and 6, so 2 × 2 remain
  // and the red pixel (9, 5) becomes (1, 1).
  const Image corner = img.region({8, 4, 10, 10});
  EXPECT_EQ(corner.width(), 2);
  EXPECT_EQ(corner.height(), 2);
  EXPECT_EQ(corner.pixel(1, 1), kRed);
  EXPECT_TRUE(img.region({20, 0, 4, 4}).empty());
  // From -5 with size 15 × 11 the rectangle ends exactly at (10, 6). Clipped, it is the whole
  // picture, so nothing may shift; moving the origin without shortening the size would show here.
  img.crop({-5, -5, 15, 11});
  EXPECT_EQ(img.width(), 10);
  EXPECT_EQ(img.height(), 6);
  EXPECT_EQ(img.pixel(9, 5), kRed);
}

TEST(ImageTurn, AQuarterTurnClockwiseMovesEveryPixel) {
  // 3 × 2, every pixel its own: (x, y) is coloured x + 10 y.
  Image img(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) img.set_pixel(x, y, {static_cast<std::uint8_t>(x + 10 * y), 0, 0, 255});
  const Image turned = img.rotated_clockwise();
  ASSERT_EQ(turned.width(), 2);
  ASSERT_EQ(turned.height(), 3);
  // The left column, read downward, is the bottom row; the right column is the top row.
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(turned.pixel(0, y).r, 10 + y) << y;
    EXPECT_EQ(turned.pixel(1, y).r, y) << y;
  }
  EXPECT_TRUE(Image().rotated_clockwise().empty());
}

TEST(ImageScan, VisibleBoundsUseAStrictAlphaThreshold) {
  Image img(20, 10);
  // A new picture starts fully transparent, so there are no bounds to return.
  EXPECT_FALSE(img.visible_bounds(0.08).has_value());
  img.set_pixel(3, 2, {0, 0, 0, 20});   // 0.078: not visible
  EXPECT_FALSE(img.visible_bounds(0.08).has_value());
  img.set_pixel(4, 7, {0, 0, 0, 21});   // 0.082
  img.set_pixel(12, 5, kRed);
  // Columns 4 to 12 make a width of 9 and rows 5 to 7 a height of 3. The pixel at (3, 2) has 20 /
  // 255 = 0.078 and stays out.
  EXPECT_EQ(img.visible_bounds(0.08), (PixelRect{4, 5, 9, 3}));
  // At threshold 0 the faint pixel counts as well, while alpha 0 is still not above the threshold;
  // otherwise the bounds would be the full 20 × 10.
  EXPECT_EQ(img.visible_bounds(0.0), (PixelRect{3, 2, 10, 6}));
}

TEST(ImageSvg, RasterisedAtTheAskedSize) {
  // Right half red in a 10 × 10 drawing.
  const char* svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
      R"(<rect x="5" y="0" width="5" height="10" fill="#ff0000"/></svg>)";
  const auto square = Image::decode_svg(svg, 64, 64);
  ASSERT_TRUE(square);
  EXPECT_EQ(square->width(), 64);
  EXPECT_EQ(square->height(), 64);
  // The scale is 6.4, so the red half begins at x = 32; the samples lie well to either side of it.
  EXPECT_EQ(square->pixel(10, 32).a, 0);
  EXPECT_EQ(square->pixel(50, 32), kRed);

  // A wide request keeps the drawing square and centres it.
  const auto wide = Image::decode_svg(svg, 64, 32);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width(), 64);
  EXPECT_EQ(wide->height(), 32);
  // The drawing is 32 wide, from x = 16 to 48, with red from 32. So 44 is red and 50 is already in
  // the empty margin.
  EXPECT_EQ(wide->pixel(44, 16), kRed);
  EXPECT_EQ(wide->pixel(50, 16).a, 0);

  std::string error;
  EXPECT_FALSE(Image::decode_svg(svg, 0, 10, &error));
  EXPECT_FALSE(error.empty());
}

TEST(ImageFiles, PngRoundTripAndUnreadableBytes) {
  testing::TempDir dir;
  // A colour with low alpha shows whether saving and loading keep the channels as they are;
  // scaling colour by alpha on the way would lose precision.
  Image img(3, 2, {10, 20, 30, 40});
  img.set_pixel(2, 1, kRed);
  ASSERT_TRUE(img.save_png(dir.file("shot.png")));
  const auto back = Image::load(dir.file("shot.png"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixel(0, 0), (Rgba{10, 20, 30, 40}));
  EXPECT_EQ(back->pixel(2, 1), kRed);

  std::string error;
  EXPECT_FALSE(Image::decode("not a picture", ImageFormat::Any, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Image::decode("not a picture", ImageFormat::Png));
  EXPECT_FALSE(Image::load(dir.file("missing.png")));
}

// Peak resident memory of this process so far, in bytes.
long long peak_resident() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in KiB, hence the factor. The value is a high-water mark that never
  // falls, so callers compare two readings.
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

TEST(ImageLimits, PicturesTooLargeToHoldAreRefusedFromTheirHeaders) {
  using testing::grey_png;
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
  };
  const Case cases[] = {
      {"16000 × 16000 PNG", grey_png(16000, 16000), false},
      {"PNG header claiming 30000 × 30000", testing::png_header_only(30000, 30000), false},
      {"PNG one pixel too wide", grey_png(Image::MAX_SIDE + 1, 1), false},
      {"PNG over the pixel count", testing::png_header_only(Image::MAX_SIDE, Image::MAX_SIDE + 1), false},
      {"PNG header claiming 0 × 5", testing::png_header_only(0, 5), false},
      {"JPEG header claiming 30000 × 30000", testing::jpeg_header_only(30000, 30000), false},
      {"WebP header claiming 16000 × 16000", testing::webp_header_only(16000, 16000), false},
      {"GIF header claiming 60000 × 60000", std::string("GIF89a\x60\xea\x60\xea\x80\x00\x00", 13), false},
      {"SVG drawn at 30000 × 30000",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"><rect width="8" height="8"/></svg>)",
       false},
      {"SVG whose view box is 400 inches wide",
       R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="400in" height="1in"/>)", false},
      {"SVG of a view box 20000 wide",
       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20000 10"><rect width="8" height="8"/></svg>)",
       false},
      {"PNG as wide as allowed", grey_png(Image::MAX_SIDE, 2), true},
      {"SVG of 8 × 8", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8px" height="8"><rect width="8" height="8"/></svg>)",
       true},
  };
  testing::TempDir dir;
  // Read after the cases are built, so the memory used to make the large test pictures is not
  // charged to the loader.
  const long long before = peak_resident();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is written under the same .png name whatever its format, so the accepted SVG also
    // shows that loading goes by content and not by extension.
    ASSERT_TRUE(write_file_atomic(dir.file("picture.png"), c.bytes).ok);
    std::string from_file, from_bytes;
    const auto loaded = Image::load(dir.file("picture.png"), &from_file);
    const auto decoded = Image::decode(c.bytes, ImageFormat::Any, &from_bytes);
    EXPECT_EQ(loaded.has_value(), c.loads) << from_file;
    EXPECT_EQ(decoded.has_value(), c.loads) << from_bytes;
    if (!c.loads) {
      EXPECT_NE(from_file.find("picture"), std::string::npos) << from_file;
      EXPECT_EQ(from_file, from_bytes);
    }
  }
  // Refused before any decoder ran: not one of them took its pixels' memory.
  EXPECT_LT(peak_resident() - before, 300LL << 20);

  std::string error;
  // The size asked for is held to the limit too, not just the size written in the drawing.
  EXPECT_FALSE(Image::decode_svg("<svg/>", Image::MAX_SIDE, Image::MAX_SIDE + 1, &error));
  EXPECT_EQ(error, "picture too large (8192 × 8193)");
}

}  // namespace
}  // namespace kh
