/*
 * Checks the layout and text of the row that add_stat_row builds: a tag, then four columns of a
 * glyph and its value. The tests read the row's labels by position and compare them with worked
 * coordinates, then check that wide values stay clear of the glyphs on both sides. Sizes come from
 * the options passed in, and positions are rounded down to even numbers.
 */
#include "kit/stat_row.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/label.hpp"
#include "kit/display_font.hpp"
#include "kit/palettes.hpp"
#include "kit/kit_fixture.hpp"

namespace kh {
namespace {

using StatRows = KitTest;

// Keeps the child order, which the tests index by: 0 is the tag, 1 + 2i the glyph and 2 + 2i the
// value of column i. A child that is not a Label becomes a null entry, so later positions do not
// shift. The row still owns the labels.
std::vector<Label*> labels_of(const Control& row) {
  std::vector<Label*> out;
  for (const auto& child : row.children()) out.push_back(dynamic_cast<Label*>(child.get()));
  return out;
}

TEST_F(StatRows, GrowthRowColumnsGlyphsAndValues) {
  auto* card = h.root().add<Control>();
  card->set_size({800, 400});
  // The stats may be keyed by glyph or by short name, here mixed in one object. The odd 41, 301
  // and 45 show the rounding to even.
  Control* row = add_stat_row(*card, {41, 301, 600, 45}, Json{{"力", 1.2}, {"技", 0}, {"con", -0.6}, {"心", 0.5}},
                              true, DisplayFont::load_kaiti(), {.tag_w = 104, .tag_size = 24, .glyph_size = 30, .value_size = 26});
  EXPECT_EQ(row->rect(), (Rect{40, 300, 600, 44}));
  EXPECT_EQ(row->mouse_filter(), MouseFilter::Ignore);
  const std::vector<Label*> labels = labels_of(*row);
  ASSERT_EQ(labels.size(), 9u);
  Label* tag = labels[0];
  EXPECT_EQ(tag->text(), "成长/年");
  EXPECT_EQ(tag->rect(), (Rect{0, 4, 104, 36}));
  EXPECT_EQ(tag->color(), card_palette::MUTED);
  EXPECT_EQ(tag->font_size(), 24);
  EXPECT_EQ(tag->outline_size(), 0);

  // Growth values carry a sign and one decimal, zero included.
  const char* values[] = {"+1.2", "+0.0", "-0.6", "+0.5"};
  // The tag takes 104 of 600; the remaining 496 gives four columns of 124, so they start at 104,
  // 228, 352 and 476.
  const double starts[] = {104, 228, 352, 476};
  for (int i = 0; i < 4; ++i) {
    Label* glyph = labels[1 + 2 * i];
    Label* value = labels[2 + 2 * i];
    EXPECT_EQ(glyph->text(), StatFourRow::NAMES[i]);
    EXPECT_EQ(glyph->rect(), (Rect{starts[i], 0, 32, 44}));
    EXPECT_EQ(glyph->color(), STAT_COLORS[i]);
    EXPECT_EQ(glyph->outline_size(), 2);
    EXPECT_EQ(glyph->outline_color(), STAT_COLORS[i]);
    EXPECT_EQ(glyph->font_size(), 30);
    EXPECT_EQ(value->text(), values[i]);
    // The value starts 4 past the 32-wide glyph box and is 124 - 36 - 4 = 84 wide, which leaves 4
    // before the next glyph.
    EXPECT_EQ(value->rect(), (Rect{starts[i] + 36, 0, 84, 44}));
    EXPECT_EQ(value->align(), TextAlign::Center);
    EXPECT_EQ(value->color(), card_palette::INK_DEEP);
    EXPECT_EQ(value->font_size(), 26);
  }
  for (Label* label : labels) EXPECT_EQ(label->mouse_filter(), MouseFilter::Ignore);
  EXPECT_EQ(h.tree().hit_test({40 + 300, 300 + 20}), card);  // presses fall through to what lies beneath
}

TEST_F(StatRows, CurrentRowWithANudgeAndAWiderGlyphBox) {
  auto* card = h.root().add<Control>();
  Control* row = add_stat_row(*card, {0, 0, 600, 40}, Json{{"str", 7.24}, {"技", 12}}, false, DisplayFont::load_kaiti(),
                              {.tag_w = 104, .tag_size = 24, .glyph_size = 30, .value_size = 26, .glyph_w = 40, .glyph_nudge = 3});
  const std::vector<Label*> labels = labels_of(*row);
  EXPECT_EQ(labels[1]->rect(), (Rect{106, 0, 40, 40}));  // even(104 + 3), glyph box 40
  // The nudge moves the glyph only: the value starts at 104 + 40 + 4, with no 3 added.
  EXPECT_EQ(labels[2]->rect().x, 148);                   // even(104 + 44)
  EXPECT_EQ(labels[2]->text(), "7.2");
  // Without the growth flag, whole numbers show no decimal; a stat missing from the object, as in
  // the last column, reads 0.
  EXPECT_EQ(labels[4]->text(), "12");
  EXPECT_EQ(labels[8]->text(), "0");
}

// The loadout's row (glyph nudge 20, values at 32) and a narrow panel's: a value of two or three
// digits starts clear of its glyph and ends clear of the next, at its size while it fits.
TEST_F(StatRows, WideValuesKeepClearOfTheGlyphs) {
  const Font font = DisplayFont::load_kaiti();
  struct Case {
    double w;
    int value_size;
    double nudge;
    double stat;
  };
  // The columns here are 92, 92, 122 and 97 wide. A nudge of 20 exceeds the usual gap of 4, so a
  // value left at its usual place would run under its glyph.
  for (const Case& c : {Case{440, 32, 20, 24.8}, Case{440, 32, 20, 999.9}, Case{560, 28, 20, 999.9},
                        Case{460, 24, 0, 999.9}}) {
    SCOPED_TRACE(c.stat);
    auto* card = h.root().add<Control>();
    Control* row = add_stat_row(*card, {0, 0, c.w, 48}, Json{{"力", c.stat}, {"技", c.stat}, {"体", c.stat}, {"心", c.stat}},
                                false, font,
                                {.tag_w = 72, .tag_size = 24, .glyph_size = 28, .value_size = c.value_size, .glyph_nudge = c.nudge});
    const std::vector<Label*> labels = labels_of(*row);
    for (int i = 0; i < 4; ++i) {
      const Label& glyph = *labels[1 + 2 * i];
      const Label& value = *labels[2 + 2 * i];
      // The text is measured, not its box. Centred text starts after half the spare width: a box
      // of 60 with 40 of text starts it 10 in.
      const double left = value.align() == TextAlign::Center
                              ? value.rect().x + (value.rect().w - value.content_width()) / 2
                              : value.rect().x;
      EXPECT_GE(left, glyph.rect().x + glyph.rect().w) << value.text();
      // The last value has no glyph after it, so the row's right edge is its limit.
      const double right = i < 3 ? labels[3 + 2 * i]->rect().x : c.w;
      EXPECT_LE(left + value.content_width(), right - StatFourRow::GLYPH_GAP) << value.text();
    }
  }
}

}  // namespace
}  // namespace kh
