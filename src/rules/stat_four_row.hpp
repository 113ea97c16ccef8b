#pragma once
// The four stats every person and fighter carries, always in the order 力 技 体 心. A
// four-stat map is a record keyed by the glyphs; older saves hold the English keys
// str dex con int, which are read where a glyph key is missing.
//
// The stat row under a portrait (a muted tag, then four columns of coloured glyph and value)
// is laid out here as plain rectangles and texts; the screen kit turns them into controls.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kh {

using Json = nlohmann::json;

// A rectangle in design units, relative to its parent.
struct RowRect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  bool operator==(const RowRect&) const = default;
};

// One stat column of the row: the coloured glyph and the value beside it.
struct StatColumn {
  std::string glyph;        // 力 技 体 心
  uint32_t glyph_color = 0; // 0xRRGGBB; also the colour of the glyph's outline (width 2)
  RowRect glyph_rect;       // aligned to the start, vertically centred
  std::string value_text;   // current value or signed growth
  RowRect value_rect;       // centred both ways, in INK_DEEP
};

// Where everything of one stat row goes. Positions are even (floor(v / 2) × 2) where the
// row's design says so; the row itself takes no presses.
struct StatRowLayout {
  RowRect row;   // in the parent
  RowRect tag;   // in the row; the tag text is in MUTED, at the start of its line
  std::array<StatColumn, 4> columns;
};

class StatFourRow {
 public:
  static constexpr std::array<std::string_view, 4> NAMES = {"力", "技", "体", "心"};
  static constexpr std::array<std::string_view, 4> EN = {"str", "dex", "con", "int"};
  static constexpr std::array<uint32_t, 4> COLORS = {0x833f22, 0x456063, 0x415034, 0x987e52};
  static constexpr uint32_t INK_DEEP = 0x1c1714;
  static constexpr uint32_t MUTED = 0x594b3c;
  static constexpr double GLYPH_W = 32.0;
  static constexpr double GLYPH_GAP = 4.0;
  static constexpr double TAG_H = 36.0;

  // The stat at index 0..3: the glyph key, else the older key, else 0; 0 outside 0..3.
  static double read_num(const Json& data, int index);
  // Index of a glyph, else of an older key, else -1.
  static int named_index(std::string_view name);
  static double read_named(const Json& data, std::string_view name);
  // A current value: whole numbers without decimals (7), otherwise one decimal (7.3).
  static std::string format_current(double num);
  // A growth value: signed with one decimal (+1.2, -0.6, +0.0).
  static std::string format_growth(double num);
  // A new map holding exactly the four glyph keys; the input is left as it is.
  static Json normalize(const Json& data);

  // The stat row's geometry and texts. x, y, w, row_h and tag_w are in the parent's design
  // units; the current row is tagged "当前" with stats, the growth row "成长/年" with growth.
  static StatRowLayout layout_row(double x, double y, double w, double row_h, const Json& data,
                                  bool is_growth, double tag_w, double glyph_nudge = 0.0,
                                  double glyph_w = GLYPH_W);
};

}  // namespace kh
