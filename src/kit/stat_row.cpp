#include "kit/stat_row.hpp"

#include "kit/label_factory.hpp"

namespace kh {

namespace {

Rect to_rect(const RowRect& r) { return {r.x, r.y, r.w, r.h}; }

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
  for (const StatColumn& column : layout.columns) {
    add_label(*row, column.glyph, to_rect(column.glyph_rect), {glyph_font_size, Color::rgb(column.glyph_color), TextAlign::Left, 2},
              font);
    add_label(*row, column.value_text, to_rect(column.value_rect),
              {value_font_size, Color::rgb(INK_DEEP), TextAlign::Center}, font);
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
