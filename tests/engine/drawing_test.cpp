#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/color_rect.hpp"
#include "engine/panel.hpp"
#include "engine/picture.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

void expect_color(Color actual, Color expected, float tolerance = 2.5f / 255) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

ColorRect* rect(Control& parent, Rect r, Color c) {
  auto* out = parent.add<ColorRect>(c);
  out->set_rect(r);
  return out;
}

TEST(Drawing, ModulateIsInheritedAndSelfModulateIsNot) {
  testing::Harness h(200, 100);
  rect(h.root(), {0, 0, 200, 100}, Color::white());
  auto* parent = rect(h.root(), {0, 0, 100, 100}, Color::white());
  auto* child = rect(*parent, {50, 0, 50, 100}, Color::white());
  parent->set_modulate(Color{1, 0, 0, 1});  // red for both
  child->set_self_modulate(Color{1, 1, 1, 0.5f});  // the child alone half transparent
  expect_color(h.pixel(25, 50), {1, 0, 0, 1});
  expect_color(h.pixel(75, 50), {1, 0, 0, 1});  // red over red
  parent->set_self_modulate(Color{1, 1, 1, 0});  // parent's own fill gone, child still drawn
  expect_color(h.pixel(25, 50), Color::white());
  expect_color(h.pixel(75, 50), {1, 0.5f, 0.5f, 1});  // half red over white
}

TEST(Drawing, ClipChildrenCutsToTheRectangle) {
  testing::Harness h(200, 100);
  auto* box = h.root().add<Control>();
  box->set_rect({0, 0, 100, 100});
  rect(*box, {50, 0, 150, 100}, Color{0, 0, 1, 1});
  expect_color(h.pixel(150, 50), {0, 0, 1, 1});
  box->set_clip_children(true);
  expect_color(h.pixel(150, 50), Color::black());
  expect_color(h.pixel(75, 50), {0, 0, 1, 1});
}

// The black clear is left out only under a picture that covers the whole window with opaque
// pixels: a frame that covers less still starts from black, not from the frame before.
TEST(Drawing, TheClearIsSkippedOnlyUnderAnOpaqueFullWindowPicture) {
  testing::Harness h(120, 80);
  auto* whole = h.root().add<Picture>(Texture::create(Image(120, 80, {200, 30, 30, 255})));
  whole->set_rect({0, 0, 120, 80});
  expect_color(h.pixel(110, 70), Color::rgb8(200, 30, 30));
  whole->set_rect({0, 0, 60, 80});  // half the window now
  expect_color(h.pixel(110, 70), Color::black());
  expect_color(h.pixel(10, 10), Color::rgb8(200, 30, 30));
  whole->set_rect({0, 0, 120, 80});
  whole->set_modulate({1, 1, 1, 0.5f});  // blended, so the clear stays under it
  expect_color(h.pixel(110, 70), Color::rgb8(100, 15, 15));
  whole->hide();
  expect_color(h.pixel(110, 70), Color::black());  // nothing drawn at all
}

// Opaque pictures are kept in the format the software renderer draws into, so drawing them is
// a plain copy; pictures with any transparency keep their alpha channel.
TEST(Drawing, OpaquePicturesAreKeptInTheWindowsFormat) {
  testing::Harness h(40, 40);
  SDL_Surface* window = SDL_GetWindowSurface(SDL_RenderGetWindow(h.engine().renderer()));
  ASSERT_NE(window, nullptr);
  const TexturePtr opaque = Texture::create(Image(8, 8, {10, 120, 230, 255}));
  Image see_through(8, 8, {10, 120, 230, 255});
  see_through.set_pixel(3, 3, {0, 0, 0, 0});
  const TexturePtr blended = Texture::create(see_through);
  Uint32 format = 0;
  SDL_QueryTexture(opaque->gpu(h.engine().renderer()).sdl(), &format, nullptr, nullptr, nullptr);
  EXPECT_EQ(format, window->format->format);
  SDL_QueryTexture(blended->gpu(h.engine().renderer()).sdl(), &format, nullptr, nullptr, nullptr);
  EXPECT_EQ(format, Uint32{SDL_PIXELFORMAT_ARGB8888});
  h.root().add<Picture>(opaque)->set_rect({0, 0, 8, 8});
  expect_color(h.pixel(4, 4), Color::rgb8(10, 120, 230));
}

TEST(Drawing, LayersDrawAboveLaterSiblings) {
  testing::Harness h(100, 100);
  auto* first = rect(h.root(), {0, 0, 100, 100}, {1, 0, 0, 1});
  rect(h.root(), {0, 0, 100, 100}, {0, 1, 0, 1});
  expect_color(h.pixel(50, 50), {0, 1, 0, 1});
  first->set_z_index(100);
  expect_color(h.pixel(50, 50), {1, 0, 0, 1});
}

TEST(Drawing, TurnedAndScaledControlsLandWhereTheTransformSays) {
  testing::Harness h(200, 200);
  auto* canvas = h.root().add<Control>();
  canvas->set_scale({0.5, 0.5});
  auto* bar = rect(*canvas, {100, 180, 200, 40}, {1, 1, 1, 1});  // 200 × 40 centred at (200, 200)
  bar->set_pivot({100, 20});
  bar->set_rotation_degrees(90);  // upright: 40 × 200 about (200, 200), i.e. (90..110, 50..150) on screen
  expect_color(h.pixel(100, 60), Color::white());
  expect_color(h.pixel(100, 140), Color::white());
  expect_color(h.pixel(140, 100), Color::black());
}

TEST(Drawing, RoundedPanelIsSmoothAtItsCornersAndSharpWithoutRadius) {
  testing::Harness h(200, 200);
  rect(h.root(), {0, 0, 200, 200}, Color::black());
  auto* panel = h.root().add<Panel>(FlatStyle{Color::white(), Color{1, 0, 0, 1}, 4, 40, true});
  panel->set_rect({0, 0, 200, 200});
  expect_color(h.pixel(1, 1), Color::black());  // outside the rounded corner
  expect_color(h.pixel(100, 100), Color::white());
  expect_color(h.pixel(100, 1), {1, 0, 0, 1});  // the border along the top edge
  expect_color(h.pixel(100, 6), Color::white());
  // On the curve some pixel is partly covered: neither black nor red.
  bool partial = false;
  for (int i = 0; i < 40 && !partial; ++i) {
    Color c = h.pixel(i, i);
    partial = c.r > 0.1f && c.r < 0.9f;
  }
  EXPECT_TRUE(partial);

  panel->set_flat_style(FlatStyle{Color::white(), Color{1, 0, 0, 1}, 4, 0, true});
  expect_color(h.pixel(0, 0), {1, 0, 0, 1});
  expect_color(h.pixel(4, 4), Color::white());
}

// A panel on whole pixels draws the coverage of its rounded box, blended over what is under it:
// the corners, the straight edges and the middle all agree with the rasterised box (within the
// few levels the renderer's integer blending loses on partly covered pixels).
TEST(Drawing, RoundedPanelMatchesItsRasterisedBox) {
  const Color ground = Color::rgb8(40, 90, 140);
  struct Case {
    const char* name;
    FlatStyle style;
    Color tint;
  };
  const Case cases[] = {
      {"opaque", {Color::hex("e0d1b9"), Color::hex("92816b"), 4, 20, true}, Color::white()},
      {"fractional border and radius", {Color::hex("e0d1b9"), Color::hex("92816b"), 2.5, 12.25, true}, Color::white()},
      {"ring without fill", {Color::transparent(), Color::hex("9e3428"), 3, 16, true}, Color::white()},
      {"translucent border", {Color::hex("e0d1b9"), Color::hex("2c241c", 0.5f), 5, 18, true}, Color::white()},
      {"translucent fill", {Color::hex("e0d1b9", 0.6f), Color::hex("2c241c"), 2, 10, true}, Color::white()},
      {"tinted", {Color::hex("e0d1b9"), Color::hex("92816b"), 4, 20, true}, Color{0.5f, 1, 0.75f, 1}},
      {"tinted and faded", {Color::hex("e0d1b9"), Color::hex("92816b"), 4, 20, true}, Color{0.5f, 1, 0.75f, 0.5f}},
      {"hard edges", {Color::hex("e0d1b9"), Color::hex("92816b"), 3, 14, false}, Color::white()},
  };
  constexpr int x0 = 10, y0 = 6, w = 120, h = 80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Harness harness(140, 100);
    rect(harness.root(), {0, 0, 140, 100}, ground);
    auto* panel = harness.root().add<Panel>(c.style);
    panel->set_rect({x0, y0, w, h});
    panel->set_self_modulate(c.tint);
    const Image shown = harness.capture();
    const auto box = rasterise_rounded_box(w, h, c.style.corner_radius, c.style.border_width, c.style.fill,
                                           c.style.border, c.style.antialiased);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* b = &box[static_cast<std::size_t>(y * w + x) * 4];
        const float a = b[3] / 255.0f * c.tint.a;
        const auto expected = [&](int i, float tint, float under) { return (b[i] / 255.0f * tint) * a + under * (1 - a); };
        const Rgba got = shown.pixel(x0 + x, y0 + y);
        const float error = std::max({std::abs(got.r / 255.0f - expected(0, c.tint.r, ground.r)),
                                      std::abs(got.g / 255.0f - expected(1, c.tint.g, ground.g)),
                                      std::abs(got.b / 255.0f - expected(2, c.tint.b, ground.b))});
        if (error > 3.0f / 255 && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << ", " << y << " off by " << error * 255;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Drawing, RoundedBoxCoverage) {
  // A 20 × 20 box of radius 10 is a disc: its centre is filled, its corner pixel empty, and an
  // edge pixel on the curve partly covered.
  auto px = rasterise_rounded_box(20, 20, 10, 0, Color::white(), Color::transparent(), true);
  auto alpha = [&](int x, int y) { return px[(y * 20 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(10, 10), 255);
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_GT(alpha(3, 2), 0);
  EXPECT_LT(alpha(3, 2), 255);
  auto hard = rasterise_rounded_box(20, 20, 10, 0, Color::white(), Color::transparent(), false);
  for (std::size_t i = 3; i < hard.size(); i += 4) EXPECT_TRUE(hard[i] == 0 || hard[i] == 255);
}

}  // namespace
}  // namespace kh
