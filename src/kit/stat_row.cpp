#include "kit/stat_row.hpp"

#include <algorithm>
#include <cmath>

#include "kit/label_factory.hpp"
#include "kit/text_width.hpp"

namespace kh {

namespace {

Rect to_rect(const RowRect& r) { return {r.x, r.y, r.w, r.h}; }

// The value centred in its column's box; a value too wide to sit there clear of its glyph and
// of the room's end (a stat past 10, up to 999.9) starts just after its glyph instead and, when
// even that room is short, takes a smaller size.
void add_value(Control& row, const StatColumn& column, double room_end, const Font& font, int size) {
  const Rect box = to_rect(column.value_rect);
  const double room_x = column.glyph_rect.x + column.glyph_rect.w + StatFourRow::GLYPH_GAP;
  const double width = std::ceil(text_width(column.value_text, font, size));
  const double centred_x = box.x + (box.w - width) / 2;
  if (centred_x >= room_x && centred_x + width <= room_end) {
    add_label(row, column.value_text, box, {size, Color::rgb(StatFourRow::INK_DEEP), TextAlign::Center}, font);
    return;
  }
  Label* value = add_label(row, column.value_text, {room_x, box.y, std::max(0.0, room_end - room_x), box.h},
                           {size, Color::rgb(StatFourRow::INK_DEEP), TextAlign::Left}, font);
  fit_label_width(*value, size / 2);
}

}  // namespace

Control* StatFourRowView::add_row(Control& parent, const Font& font, double x, double y, double w, double row_h,
                                  std::string tag_text, const Json& data, bool is_growth, int tag_font_size,
                                  int glyph_font_size, int value_font_size, double tag_w, double glyph_nudge,
                                  double glyph_w) {
  const StatRowLayout layout = layout_row(x, y, w, row_h, data, is_growth, tag_w, glyph_nudge, glyph_w);
  auto* row = parent.add<Control>("StatRow");
  row->set_rect(to_rect(layout.row));
  row->set_mouse_filter(MouseFilter::Ignore);
  add_label(*row, std::move(tag_text), to_rect(layout.tag), {tag_font_size, Color::rgb(MUTED)}, font);
  for (size_t i = 0; i < layout.columns.size(); ++i) {
    const StatColumn& column = layout.columns[i];
    add_label(*row, column.glyph, to_rect(column.glyph_rect), {glyph_font_size, Color::rgb(column.glyph_color), TextAlign::Left, 2},
              font);
    const double room_end = i + 1 < layout.columns.size() ? layout.columns[i + 1].glyph_rect.x - 2 * GLYPH_GAP
                                                          : layout.row.w - GLYPH_GAP;
    add_value(*row, column, room_end, font, value_font_size);
  }
  return row;
}

Control* add_stat_row(Control& parent, const Rect& rect, const Json& data, bool is_growth, const Font& font,
                      const StatRowLook& look) {
  return StatFourRowView::add_row(parent, font, rect.x, rect.y, rect.w, rect.h, is_growth ? "成长/年" : "当前", data,
                                  is_growth, look.tag_size, look.glyph_size, look.value_size, look.tag_w, 0.0,
                                  look.glyph_w);
}

}  // namespace kh
