/*
 * Table-driven checks of StatFourRow's static functions: reading one stat from a JSON record,
 * turning a number into text, reducing a record to the glyph keys, and laying out a row. The tests
 * share no state and build their inputs inline. The order 力, 技, 体, 心, with indices 0 to 3, ties
 * them together, because the same index picks a key when reading and a column in the layout.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rules/stat_four_row.hpp"

using kh::Json;
using kh::StatFourRow;

TEST(StatFourRow, ReadsGlyphKeysThenOlderKeys) {
  struct Case {
    Json data;
    int index;
    double expected;
  };
  // Indices 4 and -1 lie outside the four stats, and an array or a null record holds no keys;
  // these must read as 0 rather than throw.
  const Case cases[] = {
      {{{"str", 6}}, 0, 6},
      {{{"力", 5}, {"str", 9}}, 0, 5},
      {{{"体", 7.5}, {"con", 2}}, 2, 7.5},
      {{{"int", 16.0}}, 3, 16},
      {{{"力", 5}}, 4, 0},
      {{{"力", 5}}, -1, 0},
      {{{"力", "5"}, {"str", 9}}, 0, 0},  // a glyph key of the wrong kind still wins
      {Json::array({1, 2}), 0, 0},
      {Json(), 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(StatFourRow::read_num(c.data, c.index), c.expected) << c.data.dump() << " @" << c.index;
  }
  const Json dex_only = {{"dex", 4}};
  EXPECT_DOUBLE_EQ(StatFourRow::read_named(dex_only, "dex"), 4);
  // The glyph name finds a value stored under the older key, while a name that is in neither set,
  // such as "agility", reads as 0.
  EXPECT_DOUBLE_EQ(StatFourRow::read_named(dex_only, "技"), 4);
  EXPECT_DOUBLE_EQ(StatFourRow::read_named(dex_only, "agility"), 0);
  EXPECT_EQ(StatFourRow::named_index("心"), 3);
  EXPECT_EQ(StatFourRow::named_index("con"), 2);
  EXPECT_EQ(StatFourRow::named_index(""), -1);
}

TEST(StatFourRow, FormatsCurrentAndGrowthValues) {
  struct Case {
    double value;
    // A null text marks a case whose exact output is left open; format_growth is then not called
    // at all.
    const char* current;
    const char* growth;
  };
  // Rounding to one decimal comes before the ".0" is dropped, so 7.96 gives "8". The doubles
  // nearest 0.15 and 1.45 lie just below the half, so printf-style "%.1f" would give 0.1 and 1.4,
  // not the texts wanted here. A value that rounds to zero loses its minus sign: -0.04 gives "0"
  // and "+0.0".
  const Case cases[] = {
      {7.0, "7", "+7.0"},      {7.24, "7.2", "+7.2"},  {7.96, "8", "+8.0"},
      {12, "12", "+12.0"},     {0.04, "0", "+0.0"},    {7.29999, "7.3", "+7.3"},
      {0.15, "0.2", "+0.2"},   {1.45, "1.5", "+1.5"},  {-0.04, "0", "+0.0"},
      {-0.6, "-0.6", "-0.6"},  {0, "0", "+0.0"},       {1e300, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    if (!c.current) {  // absurd stored values still give some text, without failing
      EXPECT_FALSE(StatFourRow::format_current(c.value).empty());
      continue;
    }
    EXPECT_EQ(StatFourRow::format_current(c.value), c.current) << c.value;
    EXPECT_EQ(StatFourRow::format_growth(c.value), c.growth) << c.value;
  }
}

TEST(StatFourRow, NormalizeKeepsOnlyTheGlyphKeys) {
  const Json input = {{"str", 3}, {"dex", 4}, {"luck", 9}};
  const Json out = StatFourRow::normalize(input);
  // Missing stats are filled in with 0, so the result has four keys even for a null record.
  EXPECT_EQ(out, (Json{{"力", 3.0}, {"技", 4.0}, {"体", 0.0}, {"心", 0.0}}));
  EXPECT_EQ(input.size(), 3u);
  EXPECT_EQ(StatFourRow::normalize(Json()).size(), 4u);
}

TEST(StatFourRow, RowGeometrySplitsTheWidthAfterTheTag) {
  const Json growth = {{"力", 1.2}, {"技", 0}, {"体", -0.6}, {"心", 0.5}};
  const kh::StatRowLayout layout = StatFourRow::layout_row(11, 21, 600, 51, growth, true, 104);
  // Odd inputs come out even: 11, 21 and 51 become 10, 20 and 50. The tag and column rectangles
  // are relative to the row, so they start from 0, not 10.
  EXPECT_EQ(layout.row, (kh::RowRect{10, 20, 600, 50}));
  EXPECT_EQ(layout.tag, (kh::RowRect{0, 6, 104, 36}));
  // The tag takes 104 of 600, leaving 496, or 124 for each column. A value starts 36 into its
  // column and is 84 wide, so it ends 4 short of the next one.
  const double starts[] = {104, 228, 352, 476};
  const char* texts[] = {"+1.2", "+0.0", "-0.6", "+0.5"};
  for (size_t i = 0; i < 4; ++i) {
    const kh::StatColumn& column = layout.columns[i];
    EXPECT_EQ(column.glyph, StatFourRow::NAMES[i]);
    EXPECT_EQ(column.glyph_color, StatFourRow::COLORS[i]);
    EXPECT_EQ(column.glyph_rect, (kh::RowRect{starts[i], 0, 32, 50})) << i;
    EXPECT_EQ(column.value_rect, (kh::RowRect{starts[i] + 36, 0, 84, 50})) << i;
    EXPECT_EQ(column.value_text, texts[i]);
  }
  // A nudge and a narrower glyph box move the glyph and the value; current values drop ".0".
  const Json stats = {{"str", 7.0}};
  const kh::StatRowLayout current = StatFourRow::layout_row(0, 0, 600, 50, stats, false, 104, 3, 27);
  EXPECT_EQ(current.columns[0].glyph_rect, (kh::RowRect{106, 0, 26, 50}));
  // The value still ends at 134 + 90 = 224, as it does above with 140 + 84; only its left edge
  // moves.
  EXPECT_EQ(current.columns[0].value_rect, (kh::RowRect{134, 0, 90, 50}));
  EXPECT_EQ(current.columns[0].value_text, "7");
}
