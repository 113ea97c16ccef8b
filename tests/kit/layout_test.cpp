/*
 * Checks the shared layout helpers: rounding to even, fitting the design canvas to the window,
 * building labels, measuring text, placing and discarding boxes, and looking up stat colours. Pure
 * helpers are called directly, while those that need a tree or a frame run on a headless harness.
 */
#include <gtest/gtest.h>

#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/renew_content.hpp"
#include "kit/palettes.hpp"
#include "kit/text_width.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

// Rounding goes towards minus infinity, not towards zero: −0.5 gives −2 and −3 gives −4. A
// rectangle has its position and size rounded separately, so its right edge can move by more than
// one: 193 + 235 = 428 becomes 192 + 234 = 426.
TEST(EvenRounding, TakesEveryValueDownToEven) {
  const std::pair<double, double> cases[] = {{7.9, 6}, {8, 8}, {1, 0}, {-0.5, -2}, {-3, -4},
                                             {5, 4},   {6, 6}, {0.9, 0}, {0, 0}, {1e300, 1e300}};
  for (auto [in, out] : cases) EXPECT_EQ(_even(in), out) << in;
  EXPECT_EQ(_even_vec({193, 287}), (Vec2{192, 286}));
  EXPECT_EQ(_even_rect({193, 287, 235, 79}), (Rect{192, 286, 234, 78}));
}

TEST(DesignRoot, IsScaledAndCentredAndRefittedOnResize) {
  testing::Harness h(1080, 1920);
  h.tree().register_screen("s", [] { return std::make_unique<Screen>(); });
  h.open("s");
  Control* canvas = _add_design_root(*h.tree().current_screen());
  EXPECT_EQ(canvas->size(), DESIGN_SIZE);
  EXPECT_EQ(canvas->mouse_filter(), MouseFilter::Ignore);
  EXPECT_EQ(canvas->scale(), (Vec2{1, 1}));
  EXPECT_EQ(canvas->position(), (Vec2{0, 0}));
  // The smaller of the two ratios wins: min(2160 / 1080, 1920 / 1920) = 1, and the spare width is
  // split, (2160 − 1080) / 2 = 540.
  h.resize(2160, 1920);
  EXPECT_EQ(canvas->scale(), (Vec2{1, 1}));
  EXPECT_EQ(canvas->position(), (Vec2{540, 0}));
  // Now the width decides: 720 / 1080 = 0.6667, the canvas is 1280 high, and (1920 − 1280) / 2 =
  // 320 is left above it.
  h.resize(720, 1920);
  EXPECT_NEAR(canvas->scale().x, 0.6667, 1e-4);
  EXPECT_NEAR(canvas->position().y, 320, 1e-9);
  EXPECT_NEAR(canvas->global_rect().h, 1280, 1e-9);
  _fit_design(*h.tree().current_screen(), nullptr);  // no canvas: nothing happens
}

TEST(LabelFactory, OutlineIsCappedAndDrawnInTheTextColour) {
  const Color ink = card_palette::INK_DEEP;
  // Pairs of asked and resulting size: above 4 is cut to 4, below 0 is raised to 0.
  const std::pair<int, int> outlines[] = {{4, 4}, {6, 4}, {0, 0}, {-3, 0}};
  for (auto [asked, got] : outlines) {
    auto label = _label("顾氏", 40, ink, asked);
    EXPECT_EQ(label->outline_size(), got) << asked;
    EXPECT_EQ(label->outline_color(), ink);
    EXPECT_EQ(label->color(), ink);
    EXPECT_EQ(label->font_size(), 40);
    EXPECT_EQ(label->mouse_filter(), MouseFilter::Ignore);
    EXPECT_EQ(label->text(), "顾氏");
  }
  Font own;
  EXPECT_EQ(_label("甲", 28, ink, own, 2)->font(), own);
}

// Rows place a label after the width of the text before it: that width must be what the label
// itself lays out, outline or not.
TEST(TextWidth, IsTheWidthALabelLaysOutForItsText) {
  testing::Harness h;
  const Font font;
  for (const char* text : {"顾青", "第 12 年", "行动 3", "Ab 甲"})
    for (int size : {24, 40})
      for (int outline : {0, 3}) {
        auto label = _label(text, size, card_palette::INK_DEEP, font, outline);
        // The outline is not passed to text_width, so this holds only if an outline adds nothing
        // to the label's laid-out width.
        EXPECT_DOUBLE_EQ(text_width(text, font, size), label->content_width()) << text << " " << size << " " << outline;
      }
  EXPECT_GT(text_width("顾青", font, 40), text_width("顾青", font, 24));
  EXPECT_EQ(text_width("", font, 40), 0);
}

TEST(Boxes, PlacedEvenAndDiscardedAtTheEndOfTheFrame) {
  testing::Harness h;
  Control* box = add_area(h.root(), {11, 21, 301, 99}, "panel");
  EXPECT_EQ(box->rect(), (Rect{10, 20, 300, 98}));
  EXPECT_EQ(box->name(), "panel");
  EXPECT_EQ(box->mouse_filter(), MouseFilter::Ignore);
  Label* label = add_label(*box, "年终", {3, 3, 101, 41}, {32, card_palette::MUTED, TextAlign::Center}, Font{});
  EXPECT_EQ(label->rect(), (Rect{2, 2, 100, 40}));
  EXPECT_EQ(label->vertical_align(), VerticalAlign::Center);

  // A handler rebuilding the box: the old content disappears at once and is freed after it.
  discard_children(*box);
  EXPECT_FALSE(label->visible());
  add_area(*box, {0, 0, 10, 10}, "new");
  h.frame();
  ASSERT_EQ(box->children().size(), 1u);
  EXPECT_EQ(box->children().front()->name(), "new");
}

TEST(Palettes, StatColoursByGlyph) {
  EXPECT_EQ(stat_color("技"), Color::rgb(0x456063));
  EXPECT_EQ(stat_color("心"), STAT_COLORS[3]);
  // An unknown key gives an empty result, not a fallback colour.
  EXPECT_FALSE(stat_color("str"));
  EXPECT_EQ(Color::rgb(0x934a40), Color::hex("934a40"));
  EXPECT_NE(card_palette::INK, paper_palette::INK);
}

}  // namespace
}  // namespace kh
