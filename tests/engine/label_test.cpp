#include "engine/label.hpp"

#include <gtest/gtest.h>

#include "engine/color_rect.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

Font chinese_font() {
  auto face = system_fonts::find_chinese();
  return face ? Font({*face}, "zh") : Font();
}

TEST(LabelMeasure, WrapsChineseTextToAMeasuredHeightAtItsWidth) {
  Label label("立族后将覆盖已有存档，是否继续立族？");  // 18 characters
  label.set_font(chinese_font());
  label.set_font_size(28);
  label.set_size({300, 40});
  ASSERT_EQ(label.line_count(), 1);  // no wrapping yet: one long line
  const double line = label.content_height();
  EXPECT_EQ(label.content_width(), 18 * 28);

  label.set_wrap(true);
  EXPECT_EQ(label.line_count(), 2);
  EXPECT_EQ(label.content_height(), 2 * line);
  EXPECT_LE(label.content_width(), 300);

  label.set_size({150, 40});  // five characters a line
  EXPECT_EQ(label.line_count(), 4);
  label.set_line_spacing(4);
  EXPECT_EQ(label.content_height(), 4 * line + 3 * 4);
  label.set_text("");
  EXPECT_EQ(label.content_height(), 0);
}

TEST(LabelCut, TextCutToTheWidthEndsInAnEllipsisAndCostsWhatShows) {
  Label label;
  label.set_font(chinese_font());
  label.set_font_size(28);  // a character is 28 wide
  label.set_size({150, 40});
  label.set_cut_to_width(true);
  struct Case {
    std::string text, shown;
  };
  std::string hostile;
  while (hostile.size() < 100 * 1024) hostile += "长风";
  const Case cases[] = {
      {"顾长风", "顾长风"},
      {"五个字正好", "五个字正好"},
      {"六个字就太长", "六个字就…"},  // four characters and the ellipsis fit 150
      {"两行\n的名字", "两行…"},
      {hostile, "长风长风…"},
      {"", ""},
  };
  for (const Case& c : cases) {
    label.set_text(c.text);
    EXPECT_EQ(label.shown_text(), c.shown) << c.shown;
    EXPECT_EQ(label.text(), c.text);  // the whole text is kept
    EXPECT_LE(label.content_width(), 150) << c.shown;
    EXPECT_LE(label.line_count(), 1);
  }
  // A wider box shows more of the same text; turning the cut off shows it all.
  label.set_text("八个字的名字太长");
  EXPECT_EQ(label.shown_text(), "八个字的…");
  label.set_size({200, 40});
  EXPECT_EQ(label.shown_text(), "八个字的名字…");
  label.set_cut_to_width(false);
  EXPECT_EQ(label.shown_text(), "八个字的名字太长");
  EXPECT_EQ(label.content_width(), 8 * 28);
}

// Bounding box of the dark pixels of the window.
std::optional<PixelRect> ink_bounds(testing::Harness& h) {
  testing::TempDir dir;
  if (!h.screenshot(dir.file("shot.png"))) return std::nullopt;
  std::optional<Image> shot = Image::load(dir.file("shot.png"));
  if (!shot) return std::nullopt;
  for (int y = 0; y < shot->height(); ++y) {
    for (int x = 0; x < shot->width(); ++x) {
      shot->set_pixel(x, y, {0, 0, 0, static_cast<std::uint8_t>(shot->pixel(x, y).r < 128 ? 255 : 0)});
    }
  }
  return shot->visible_bounds(0.5);
}

TEST(LabelDrawing, AlignedInItsRectangleAndDrawnAtTheCanvasScale) {
  testing::Harness h(200, 100);
  auto& canvas = *h.root().add<Control>();  // stands for the design canvas, shown at half size
  canvas.set_scale({0.5, 0.5});
  auto& back = *canvas.add<ColorRect>(Color::white());
  back.set_rect({0, 0, 400, 200});
  auto& label = *canvas.add<Label>("宗脉");
  label.set_font(chinese_font());
  label.set_font_size(40);
  label.set_color(Color::black());
  label.set_rect({0, 0, 400, 200});
  label.set_centered();
  const auto ink = ink_bounds(h);
  ASSERT_TRUE(ink);
  // Two 40-unit glyphs at half scale: about 40 × 20 window pixels around the centre.
  EXPECT_NEAR(ink->x + ink->w / 2.0, 100, 3);
  EXPECT_NEAR(ink->y + ink->h / 2.0, 50, 4);
  EXPECT_NEAR(ink->w, 38, 4);
  EXPECT_LE(ink->h, 21);

  label.set_align(TextAlign::Right);
  label.set_vertical_align(VerticalAlign::Bottom);
  const auto moved = ink_bounds(h);
  ASSERT_TRUE(moved);
  EXPECT_GE(moved->x + moved->w, 196);
  EXPECT_GE(moved->y + moved->h, 90);
}

}  // namespace
}  // namespace kh
