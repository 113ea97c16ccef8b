#include "kit/stat_row.hpp"

#include "kit/label_factory.hpp"

namespace kh {

namespace {

Rect to_rect(const RowRect& r) { return {r.x, r.y, r.w, r.h}; }

Label* add_label(Control& row, std::unique_ptr<Label> label, const RowRect& rect, TextAlign align) {
  label->set_rect(to_rect(rect));
  label->set_align(align);
  label->set_vertical_align(VerticalAlign::Center);
  return row.add_child(std::move(label));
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
  add_label(*row, _label(std::move(tag_text), tag_font_size, Color::rgb(MUTED), font), layout.tag, TextAlign::Left);
  for (const StatColumn& column : layout.columns) {
    const Color glyph_color = Color::rgb(column.glyph_color);
    add_label(*row, _label(column.glyph, glyph_font_size, glyph_color, font, 2), column.glyph_rect, TextAlign::Left);
    add_label(*row, _label(column.value_text, value_font_size, Color::rgb(INK_DEEP), font), column.value_rect,
              TextAlign::Center);
  }
  return row;
}

}  // namespace kh
