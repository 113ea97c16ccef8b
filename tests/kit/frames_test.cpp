/*
 * Checks two frame builders, the line frame and the paper frame, together with the header rules
 * and the title plaque cut that go with them. The line frame tests put a frame in a host control
 * and read back rendered pixels, named child layers and their flat styles. The paper frame tests
 * first lay a picture, and sometimes a tune file, in the test's resource folder, then build the
 * frame and inspect its rail and fill children. Sizes are chosen odd or fractional where rounding
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/color_rect.hpp"
#include "engine/nine_patch.hpp"
#include "engine/panel.hpp"
#include "kit/line_frame.hpp"
#include "kit/paper_frame.hpp"
#include "kit/palettes.hpp"
#include "kit/plaque.hpp"
#include "kit/kit_fixture.hpp"

namespace kh {
namespace {

// The layer must exist as a Panel and carry a FlatStyleBox, since both lookups are dereferenced
// directly. The reference belongs to the panel's style, so read it again after a change rather
// than keeping it.
const FlatStyle& style_of(const LineFrame& frame, const char* layer) {
  return dynamic_cast<const FlatStyleBox*>(frame.find_as<Panel>(layer)->style())->style();
}

class LineFrames : public KitTest {
 protected:
  // White goes in first, so it lies behind the frame and shows wherever the frame draws nothing.
  // The frame gets no rectangle itself: it takes its size from the host.
  LineFrame* frame_on_white(Rect rect) {
    h.root().add<ColorRect>(Color::white())->set_rect({0, 0, 1080, 1920});
    auto* host = h.root().add<Control>();
    host->set_rect(rect);
    return host->add<LineFrame>();
  }
};

TEST_F(LineFrames, LinesAreWholePixelsAlongTheEdgeAndAtTheInset) {
  LineFrame* frame = frame_on_white({0, 0, 100, 60});
  frame->set_outer_color(Color::rgb(0xff0000));
  frame->set_inner_color(Color::rgb(0x0000ff));
  // Outer 4 pixels from the edge, nothing between, inner 2 pixels from the inset of 8.
  const Color red = Color::rgb(0xff0000), blue = Color::rgb(0x0000ff), white = Color::white();
  // The index is the x coordinate. Row 30 is halfway down the 60 pixel frame, so the scan crosses
  // only the left-hand lines, never the top or bottom ones.
  const Color expected[] = {red, red, red, red, white, white, white, white, blue, blue, white};
  for (int x = 0; x < 11; ++x) expect_color(h.pixel(x, 30), expected[x]);

  // A width of 0.5 still paints x 0 and leaves x 1 white. A width of 2.9 paints x 8 and 9 and
  // leaves x 10 white.
  frame->set_outer_width(0.5);  // at least one pixel
  frame->set_inner_width(2.9);  // the integer part
  expect_color(h.pixel(0, 30), red);
  expect_color(h.pixel(1, 30), white);
  expect_color(h.pixel(9, 30), blue);
  expect_color(h.pixel(10, 30), white);
  EXPECT_EQ(style_of(*frame, "InnerLine").border_width, 2);
}

// A frame already on screen takes every change at once: rows and tabs are framed first and
// styled after, and recolour when picked.
TEST_F(LineFrames, EveryChangeShowsAtOnceOnAFrameOnScreen) {
  // The host starts at 100, so screen x 101 is the frame's second column, inside the outer line.
  // The default inset of 8 takes 16 off both sizes: 200 × 100 leaves 184 × 84.
  LineFrame* frame = frame_on_white({100, 100, 200, 100});
  EXPECT_EQ(frame->size(), (Vec2{200, 100}));  // fills its host
  EXPECT_FALSE(frame->find_as<Panel>("Fill")->visible());  // transparent fill: none at all
  EXPECT_EQ(frame->find_as<Panel>("InnerLine")->rect(), (Rect{8, 8, 184, 84}));
  expect_color(h.pixel(101, 150), card_palette::LINE_BTN);

  frame->set_outer_color(Color::rgb(0x00ff00));
  frame->set_fill_color(Color::rgb(0x101010, 0.55f));
  // Width 0 hides the inner line, yet its rectangle must still follow the inset: 200 − 2 × 12 =
  // 176 and 100 − 2 × 12 = 76.
  frame->set_inner_width(0);
  frame->set_corner_radius(5);
  frame->set_inner_inset(12);
  EXPECT_EQ(style_of(*frame, "OuterLine").border, Color::rgb(0x00ff00));
  expect_color(h.pixel(101, 150), Color::rgb(0x00ff00));
  EXPECT_TRUE(frame->find_as<Panel>("Fill")->visible());
  EXPECT_EQ(style_of(*frame, "Fill").fill.a, 0.55f);
  EXPECT_FALSE(frame->find_as<Panel>("InnerLine")->visible());
  EXPECT_EQ(frame->find_as<Panel>("InnerLine")->rect(), (Rect{12, 12, 176, 76}));
  // Smoothing follows the radius: on for the rounded corners here, off again below once the radius
  // is 0. Ignoring the mouse lets presses reach what the frame decorates.
  for (const char* layer : {"Fill", "OuterLine", "InnerLine"}) {
    EXPECT_EQ(style_of(*frame, layer).corner_radius, 5) << layer;
    EXPECT_TRUE(style_of(*frame, layer).antialiased) << layer;
    EXPECT_EQ(frame->find_as<Control>(layer)->mouse_filter(), MouseFilter::Ignore);
  }
  frame->set_corner_radius(0);
  EXPECT_FALSE(style_of(*frame, "OuterLine").antialiased);
  EXPECT_EQ(frame->mouse_filter(), MouseFilter::Ignore);

  // One call colours both lines, the inner one at alpha 0.85.
  frame->set_line_color(card_palette::SELECT_RED);
  EXPECT_EQ(frame->outer_color(), card_palette::SELECT_RED);
  EXPECT_EQ(frame->inner_color(), card_palette::SELECT_RED.with_alpha(0.85f));
}

// Values set while the frame has no parent must survive until it is laid out in its host, and
// later host resizes must keep the inset: 200 − 24 = 176. Ownership moves to the host, so only the
// returned pointer is used afterwards.
TEST_F(LineFrames, FieldsSetBeforeEnteringTheTreeShowInIt) {
  auto frame = std::make_unique<LineFrame>();
  frame->set_inner_inset(12);
  frame->set_outer_color(Color::rgb(0xff0000));
  auto* host = h.root().add<Control>();
  host->set_size({100, 100});
  LineFrame* shown = host->add_child(std::move(frame));
  EXPECT_EQ(shown->find_as<Control>("InnerLine")->rect(), (Rect{12, 12, 76, 76}));
  EXPECT_EQ(style_of(*shown, "OuterLine").border, Color::rgb(0xff0000));
  host->set_size({200, 100});
  EXPECT_EQ(shown->find_as<Control>("InnerLine")->rect(), (Rect{12, 12, 176, 76}));
}

class PaperFrames : public KitTest {
 protected:
  // The base set-up runs first because it points the resource root at this test's folder. The
  // width of 301 is odd so that rounding to even shows up in the scaled cases.
  void SetUp() override {
    KitTest::SetUp();
    write_picture(std::string(FRAME_PATH), Image(301, 150, Rgba{120, 90, 60, 255}));
    host = h.root().add<Control>();
    host->set_rect({0, 0, 400, 200});
  }
  Control* host = nullptr;
  NinePatch* rail() { return host->find_as<NinePatch>("PaperRail"); }
  Panel* fill() { return host->find_as<Panel>("PaperFill"); }
  double fill_radius() { return dynamic_cast<const FlatStyleBox*>(fill()->style())->style().corner_radius; }
};

TEST_F(PaperFrames, DefaultsDrawTheFramePictureOverAPaperFill) {
  _add_paper_frame(*host);
  ASSERT_NE(fill(), nullptr);
  // Later siblings draw on top, so the fill needs the lower index or it would cover the rail.
  EXPECT_LT(fill()->index_in_parent(), rail()->index_in_parent());  // the fill below the rail
  EXPECT_EQ(fill()->rect(), (Rect{16, 16, 368, 168}));
  EXPECT_EQ(fill_radius(), ROSTER_FILL_RADIUS);
  EXPECT_EQ(rail()->margins().left, 96);
  EXPECT_EQ(rail()->rect(), (Rect{0, 0, 400, 200}));
  // Comparing pointers proves that no scaled copy is made at the default scale.
  EXPECT_EQ(rail()->texture(), PreviewConfig::texture(FRAME_PATH));  // the loaded picture itself
  host->set_size({500, 300});
  EXPECT_EQ(fill()->rect(), (Rect{16, 16, 468, 268}));
  EXPECT_EQ(rail()->size(), (Vec2{500, 300}));
  EXPECT_EQ(fill()->mouse_filter(), MouseFilter::Ignore);
  EXPECT_EQ(rail()->mouse_filter(), MouseFilter::Ignore);
}

TEST_F(PaperFrames, SlimBarOverridesWithoutATuneFile) {
  _add_paper_frame(*host, SLIM_BAR_FRAME);
  EXPECT_EQ(fill()->rect(), (Rect{8, 8, 384, 184}));
  EXPECT_EQ(fill_radius(), 20);
  EXPECT_EQ(rail()->margins().top, 32);
  ASSERT_NE(rail()->texture(), nullptr);
  EXPECT_EQ(rail()->texture()->width(), 102);  // even(301 × 0.34)
  EXPECT_EQ(rail()->texture()->height(), 50);  // even(51)
  EXPECT_EQ(PreviewConfig::texture(FRAME_PATH)->width(), 301);  // the loaded picture is untouched
}

// Scale 1.5 leaves the width at 301, while scale 0 stops at 4 × 4 instead of producing an empty
// picture. The second tune file replaces the first and takes effect on the next frame without a
// reset.
TEST_F(PaperFrames, TuneFileScalesTheFrameButNeverEnlargesIt) {
  write_tune("recruit-roster-frame-tune.json", R"({"scale": 1.5})");
  _add_paper_frame(*host);
  EXPECT_EQ(rail()->texture()->width(), 301);

  // Shrunk to the smallest picture, still at margin 96: it must draw, and draw sanely.
  write_tune("recruit-roster-frame-tune.json", R"({"scale": 0.0, "fill_inset": 9})");
  auto* small = h.root().add<Control>();
  small->set_rect({500, 0, 300, 200});
  _add_paper_frame(*small);
  auto* tiny_rail = small->find_as<NinePatch>("PaperRail");
  EXPECT_EQ(tiny_rail->texture()->width(), 4);
  EXPECT_EQ(tiny_rail->texture()->height(), 4);
  EXPECT_EQ(tiny_rail->margins().left, 96);
  // The inset of 9 from the tune file is taken down to 8.
  EXPECT_EQ(small->find_as<Panel>("PaperFill")->rect().x, 8);
  // This is the middle of the 300 × 200 host, far inside the 96 pixel margins, so the picture's
  // colour here shows that the rail fills its centre too.
  expect_color(h.pixel(650, 100), Color::rgb8(120, 90, 60));
  EXPECT_EQ(_content_gap(), 24);
}

TEST_F(PaperFrames, AMissingPictureLeavesOnlyThePaper) {
  // The picture from the set-up still exists, so the root must move away from it, and the reset
  // keeps an already loaded one from being reused. The base tear-down puts the root back.
  PreviewConfig::reset();
  paths::set_resource_root(resources_.path() + "/nothing-here");
  _add_paper_frame(*host);
  EXPECT_EQ(rail()->texture(), nullptr);
  EXPECT_NE(fill(), nullptr);
  EXPECT_EQ(_scaled_frame_texture(0.5), nullptr);
  EXPECT_EQ(_content_gap(), 32);
}

TEST_F(PaperFrames, HeaderRuleIsAnEvenThinDivider) {
  Control* rule = _add_header_rule(*host, 3, 5, 101);
  EXPECT_EQ(rule->rect(), (Rect{2, 4, 100, 2}));
  EXPECT_EQ(dynamic_cast<ColorRect*>(rule)->color(), card_palette::ROW_DIVIDER);
  EXPECT_EQ(rule->mouse_filter(), MouseFilter::Ignore);
  EXPECT_EQ(_add_mid_rule(*host, {41, 61}, 300)->rect(), (Rect{40, 60, 300, 2}));
}

// The plaque picture: its region is blue-bordered red, everything left of x 18 and above
// y 182 blue, so the cut shows in the corners of the result.
Image plaque_picture(int w, int h) {
  // A picture only 18 wide or only 182 high comes out entirely blue, which the last loop of the
  // plaque test relies on.
  Image image(w, h, Rgba{220, 30, 30, 255});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 18 || y < 182) image.set_pixel(x, y, Rgba{30, 30, 220, 255});
  return image;
}

TEST_F(PaperFrames, TitlePlaqueIsCutToItsRegionWithinThePicture) {
  EXPECT_EQ(_scaled_title_plaque(704, 150), nullptr);  // no picture
  write_picture(std::string(TITLE_PLAQUE_PATH), plaque_picture(1000, 400));
  // Fractions of the target size are dropped, giving 704 × 150. From the corner at (18, 182) this
  // picture has only 982 × 218 pixels left, so the region is clipped to that before scaling.
  TexturePtr cut = _scaled_title_plaque(704.9, 150.9);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->width(), 704);
  EXPECT_EQ(cut->height(), 150);
  EXPECT_EQ(cut->image().pixel(0, 0).b, 30);  // the region begins past the blue
  EXPECT_EQ(cut->image().pixel(703, 149).r, 220);  // and stops at the picture's edge
  // A width of 0.5 becomes 0, and an empty target gives no texture.
  EXPECT_EQ(_scaled_title_plaque(0.5, 150), nullptr);

  // Both pictures end exactly where the region starts, so there is nothing to cut and the whole
  // picture is used. The reset matters because each pass writes a different picture under the same
  // path.
  for (auto [w, hh] : {std::pair{18, 400}, std::pair{1000, 182}}) {
    PreviewConfig::reset();
    write_picture(std::string(TITLE_PLAQUE_PATH), plaque_picture(w, hh));
    TexturePtr whole = _scaled_title_plaque(70, 30);
    EXPECT_EQ(whole->image().pixel(0, 0).b, 220) << w << "x" << hh;  // the whole picture, blue corner
  }
}

}  // namespace
}  // namespace kh
