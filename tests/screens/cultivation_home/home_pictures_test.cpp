// The home's computed pictures (outline, bar, glow) with their kept results, and the glow's
// tune file.
#include "screens/cultivation_home/home_pictures.hpp"

#include <gtest/gtest.h>

#include "kit/preview_config.hpp"
#include "screens/cultivation_home/home_fixture.hpp"

namespace kh::cultivation_home {
namespace {

// Checks the pictures the home computes, the way their results are kept, and the limits put on the
// glow's tune values. SetUp points the resource root at a folder of the test's own and forgets the
// kept pictures, so the counts read through picture_work() belong to the running test. TearDown
// undoes this, leaving no picture and no root behind for the next test.
class HomePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::set_resource_root(resources.path());
    PreviewConfig::reset();
    forget_kept_pictures();
  }
  void TearDown() override {
    forget_kept_pictures();
    PreviewConfig::reset();
    paths::set_resource_root("");
  }
  // Built before SetUp and destroyed after TearDown, so the resource root is cleared while this
  // folder object still exists.
  testing::TuneFolder resources;
};

TexturePtr block(int w, int h) { return Texture::create(Image(w, h, {90, 60, 40, 255})); }

TEST_F(HomePictures, GlowTuneDefaultsAliasesAndClamps) {
  const GlowParams defaults = _load_location_glow_tune();
  EXPECT_EQ(defaults.radius, 30);
  EXPECT_EQ(defaults.inward_radius, 12);
  EXPECT_EQ(defaults.pad, 32);
  EXPECT_DOUBLE_EQ(defaults.out_near_alpha, 0.84);
  EXPECT_DOUBLE_EQ(defaults.in_far_alpha, 0.04);
  EXPECT_DOUBLE_EQ(defaults.falloff, 2.0);

  // inner_alpha alone sets both near alphas; the far ones keep their default of 0.04.
  resources.write_tune("location-glow-tune.json", R"({"inner_alpha": 0.6})");
  const GlowParams alias = _load_location_glow_tune();
  EXPECT_DOUBLE_EQ(alias.out_near_alpha, 0.6);
  EXPECT_DOUBLE_EQ(alias.in_near_alpha, 0.6);
  EXPECT_DOUBLE_EQ(alias.out_far_alpha, 0.04);

  // out_near_alpha wins over inner_alpha, and in_near_alpha, not given here, follows it to 0.5 and
  // not to 0.9.
  resources.write_tune("location-glow-tune.json", R"({"out_near_alpha": 0.5, "inner_alpha": 0.9, "in_far_alpha": 0.2})");
  const GlowParams both = _load_location_glow_tune();
  EXPECT_DOUBLE_EQ(both.out_near_alpha, 0.5);
  EXPECT_DOUBLE_EQ(both.in_near_alpha, 0.5);
  EXPECT_DOUBLE_EQ(both.in_far_alpha, 0.2);

  struct Row {
    const char* file;
    int radius, inward_radius, pad;
  };
  // The pad is held between radius + 2 and 258: a pad of 10 at radius 30 becomes 32, and 1e9
  // becomes 258. The radius is held to 0..256 and a negative inward radius becomes 0. A file that
  // is not an object gives the defaults.
  for (const Row& row : {Row{R"({"pad": 10, "radius": 30})", 30, 12, 32}, Row{R"({"radius": 0, "pad": 0})", 0, 12, 2},
                         Row{R"({"radius": 1e9, "inward_radius": -5, "pad": -8})", 256, 0, 258},
                         Row{R"({"pad": 1e9})", 30, 12, 258}, Row{"[1]", 30, 12, 32}}) {
    resources.write_tune("location-glow-tune.json", row.file);
    const GlowParams p = _load_location_glow_tune();
    EXPECT_EQ(p.radius, row.radius) << row.file;
    EXPECT_EQ(p.inward_radius, row.inward_radius) << row.file;
    EXPECT_EQ(p.pad, row.pad) << row.file;
  }
}

TEST_F(HomePictures, OpaqueInsetAtTheDrawSize) {
  // The block covers x 4 to 15 and y 2 to 7. The pixel at (16, 7) has alpha 51 / 255 = 0.2 and
  // widens the result from 12 to 13; had the one at (1, 1) counted, the origin would be (1, 1).
  Image framed(20, 10);
  for (int y = 2; y < 8; ++y)
    for (int x = 4; x < 16; ++x) framed.set_pixel(x, y, {0, 0, 0, 255});
  framed.set_pixel(1, 1, {0, 0, 0, 50});  // below 0.2: not opaque
  framed.set_pixel(16, 7, {0, 0, 0, 51});  // 0.2: opaque
  EXPECT_EQ(_opaque_inset(Texture::create(framed), {20, 10}), (Rect{4, 2, 13, 6}));
  // Working sizes are rounded: 19.6 × 10.4 is 20 × 10.
  EXPECT_EQ(_opaque_inset(Texture::create(framed), {19.6, 10.4}), (Rect{4, 2, 13, 6}));
  // With no opaque pixel, or no texture at all, the inset is the whole draw rectangle.
  EXPECT_EQ(_opaque_inset(Texture::create(Image(20, 10)), {40, 20}), (Rect{0, 0, 40, 20}));
  EXPECT_EQ(_opaque_inset(nullptr, {278, 132}), (Rect{0, 0, 278, 132}));
}

TEST_F(HomePictures, EachKeptPictureIsComputedOnceForItsKey) {
  const TexturePtr plaque = block(76, 220);
  const GlowParams params;
  // The params are the defaults, so the pad of 32 on both sides makes the picture 76 + 64 wide.
  const TexturePtr glow = _make_plaque_edge_glow(plaque, {76, 220}, params);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->width(), 76 + 64);
  EXPECT_EQ(_make_plaque_edge_glow(plaque, {76, 220}, params), glow);
  GlowParams softer = params;
  softer.falloff = 1.5;
  EXPECT_NE(_make_plaque_edge_glow(plaque, {76, 220}, softer), glow);
  EXPECT_EQ(picture_work().glows, 2);
  // A real that differs only past the fourth decimal keeps the key.
  softer.falloff = 1.50001;
  _make_plaque_edge_glow(plaque, {76, 220}, softer);
  EXPECT_EQ(picture_work().glows, 2);

  const TexturePtr stroke = _make_silhouette_outer_stroke(plaque, {278, 132}, 1, Color::black());
  EXPECT_EQ(_make_silhouette_outer_stroke(plaque, {278, 132}, 1, Color::black()), stroke);
  EXPECT_EQ(picture_work().strokes, 1);

  _make_action_bar_nine({190, 80});
  _make_action_bar_nine({300, 80});  // only the height is the key: the bar stretches across
  EXPECT_EQ(picture_work().bars, 1);
  _make_action_bar_nine({190, 120});
  EXPECT_EQ(picture_work().bars, 2);
}

TEST_F(HomePictures, ActionBarKeepsItsEndsAtTheBarHeight) {
  // The bar picture is 282 × 118: at a bar 80 high it is brought to 191 × 80, margin 16.
  const auto nine = _make_action_bar_nine({190, 80});
  ASSERT_NE(nine->texture(), nullptr);
  EXPECT_EQ(nine->texture()->height(), 80);
  // The width follows the height: 282 × 80 / 118 = 191.2, rounded to 191.
  EXPECT_EQ(nine->texture()->width(), 191);
  EXPECT_EQ(nine->margins().left, 16);
  EXPECT_EQ(nine->margins().bottom, 16);
  // A bar too low for the margin holds it within half the picture.
  EXPECT_EQ(_make_action_bar_nine({190, 6})->margins().top, 2);
}

TEST_F(HomePictures, MissingPicturesDrawNothing) {
  EXPECT_EQ(_make_silhouette_outer_stroke(nullptr, {278, 132}, 1, Color::black()), nullptr);
  EXPECT_EQ(_make_plaque_edge_glow(nullptr, {76, 220}, GlowParams{}), nullptr);
  EXPECT_EQ(_make_plaque_edge_glow(block(4, 4), {0, 220}, GlowParams{}), nullptr);
  // This call removes a link or an empty folder and throws on a filled one, so the entry has to be
  // one of the first two. The reset after it makes the next lookup start afresh.
  std::filesystem::remove(std::filesystem::path(resources.path()) / "assets/ui/game");
  PreviewConfig::reset();
  EXPECT_EQ(_make_action_bar_nine({190, 80})->texture(), nullptr);
}

}  // namespace
}  // namespace kh::cultivation_home
