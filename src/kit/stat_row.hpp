#pragma once
// The stat row that nine screens and pop-ups draw under a person's portrait: a muted tag,
// then four columns of coloured glyph and value, laid out by the rules' row geometry
// (StatFourRow::layout_row) and built here as controls.
//
//   StatFourRowView::add_row(*card, font, 40, 300, 600, 44, "当前", person["stats"], false,
//                            26, 30, 28, 104);
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

class StatFourRowView : public StatFourRow {
 public:
  // Builds one row inside `parent` at the row's position and size (design units of the
  // parent) and returns it. The row and its labels take no presses, so presses fall through
  // to a tappable list row beneath; the labels never clip their text.
  static Control* add_row(Control& parent, const Font& font, double x, double y, double w, double row_h,
                          std::string tag_text, const Json& data, bool is_growth, int tag_font_size,
                          int glyph_font_size, int value_font_size, double tag_w, double glyph_nudge = 0.0,
                          double glyph_w = GLYPH_W);
};

}  // namespace kh
