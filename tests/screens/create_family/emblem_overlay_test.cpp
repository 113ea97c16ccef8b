#include <gtest/gtest.h>

#include "core/paths.hpp"
#include "screens/create_family/emblem_overlay.hpp"

namespace kh {
namespace {

TEST(EmblemOverlay, ThickeningGrowsStrokesWithASoftEdge) {
  Image line(21, 21);
  for (int y = 0; y < 21; ++y) line.set_pixel(10, y, {158, 52, 40, 200});
  Image thick = thicken_alpha(line, 1.8);
  // The stroke keeps its colour and alpha; the neighbours take it within the radius.
  EXPECT_EQ(thick.pixel(10, 5), (Rgba{158, 52, 40, 200}));
  EXPECT_EQ(thick.pixel(11, 5), (Rgba{158, 52, 40, 200}));     // d = 1: full weight
  EXPECT_EQ(thick.pixel(12, 5).a, 60);                          // d = 2: weight 0.3
  EXPECT_EQ(thick.pixel(13, 5).a, 0);                           // beyond the radius
  EXPECT_EQ(thick.pixel(12, 5).r, 158);
  EXPECT_EQ(thicken_alpha(line, 0).pixel(11, 5).a, 0);          // no thickening
}

TEST(EmblemOverlay, TheGamesOverlayIsThickenedOnceAndKept) {
  paths::set_resource_root(KH_RESOURCE_DIR);
  const char* path = "assets/ui/create_family/emblem-selected-overlay.png";
  TexturePtr a = emblem_overlay_thicken(path, 0.9, 1 / 220.44);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, emblem_overlay_thicken(path, 0.9, 1 / 220.44));
  // More ink than the picture it comes from.
  auto ink = [](const Image& im) {
    long sum = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) sum += im.pixel(x, y).a;
    return sum;
  };
  Image source = *Image::load(*paths::resource_path(path));
  EXPECT_GT(ink(a->image()), ink(source) * 5 / 4);
  EXPECT_EQ(emblem_overlay_thicken("assets/ui/create_family/missing.png", 0.9, 0.01), nullptr);
  paths::set_resource_root("");
}

}  // namespace
}  // namespace kh
