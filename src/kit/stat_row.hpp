#pragma once
// The stat row that nine screens and pop-ups draw under a person's portrait: a muted tag,
// then four columns of coloured glyph and value, laid out by the rules' row geometry
// (StatFourRow::layout_row) and built here as controls.
//
//   add_stat_row(*card, {40, 300, 600, 44}, save_record::stats(person), false, font);
//   add_stat_row(*card, {40, 352, 600, 44}, ClanPeople::effective_growth(person), true, font,
//                {.tag_w = 88, .tag_size = 20});
#include <nlohmann/json_fwd.hpp>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

// The sizes of a row: its tag column and tag text, the glyphs and their box (moved right by
// `glyph_nudge` within their column), and the values.
struct StatRowLook {
  double tag_w = 104;
  int tag_size = 24, glyph_size = 26, value_size = 24;
  double glyph_w = StatFourRow::GLYPH_W;
  double glyph_nudge = 0;
};

// A person's row tagged "当前" (current stats) or "成长/年" (yearly growth), built inside
// `parent` at the rectangle (design units of the parent) and returned. The row and its labels
// take no presses, so presses fall through to a tappable list row beneath; the labels never
// clip their text.
Control* add_stat_row(Control& parent, const Rect& rect, const Json& data, bool is_growth, const Font& font,
                      const StatRowLook& look = {});

}  // namespace kh
