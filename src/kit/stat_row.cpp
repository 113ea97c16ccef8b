#include "kit/stat_row.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/label_factory.hpp"
#include "kit/text_width.hpp"

namespace kh {

namespace {

Rect to_rect(const RowRect& r) { return {r.x, r.y, r.w, r.h}; }

// Where a column's value may run: from just after its glyph to a little before the next glyph
// (for the last, to the row's end).
struct Room {
  double x = 0, end = 0;
};
Room room_of(const StatRowLayout& layout, size_t i) {
  const RowRect& glyph = layout.columns[i].glyph_rect;
  const double end = i + 1 < layout.columns.size() ? layout.columns[i + 1].glyph_rect.x - 2 * StatFourRow::GLYPH_GAP
                                                   : layout.row.w - StatFourRow::GLYPH_GAP;
  return {glyph.x + glyph.w + StatFourRow::GLYPH_GAP, end};
}

bool fits(const Room& room, double width) { return room.end - room.x >= width; }

// A value centred in its column's box, as long as it sits there clear of its glyph and of the
// room's end; a wider one (a stat past 10, up to 999.9) starts just after its glyph instead and,
// when even that room is short, takes a smaller size.
void add_value(Control& row, const StatColumn& column, const Room& room, double width, const Font& font, int size) {
  const Rect box = to_rect(column.value_rect);
  const double centred_x = box.x + (box.w - width) / 2;
  const TextLook look{size, Color::rgb(StatFourRow::INK_DEEP), TextAlign::Left};
  if (centred_x >= room.x && centred_x + width <= room.end) {
    add_label(row, column.value_text, box, {size, look.color, TextAlign::Center}, font);
    return;
  }
  Label* value = add_label(row, column.value_text, {room.x, box.y, std::max(0.0, room.end - room.x), box.h}, look, font);
  fit_label_width(*value, size / 2);
}

}  // namespace

Control* add_stat_row(Control& parent, const Rect& rect, const Json& data, bool is_growth, const Font& font,
                      const StatRowLook& look) {
  const auto layout_with = [&](double nudge) {
    return StatFourRow::layout_row(rect.x, rect.y, rect.w, rect.h, data, is_growth, look.tag_w, nudge, look.glyph_w);
  };
  StatRowLayout layout = layout_with(look.glyph_nudge);
  std::array<double, 4> widths{};
  for (size_t i = 0; i < widths.size(); ++i)
    widths[i] = std::ceil(text_width(layout.columns[i].value_text, font, look.value_size));
  // The glyphs give up their nudge when a value would not fit beside its glyph otherwise.
  for (size_t i = 0; i < widths.size() && look.glyph_nudge != 0; ++i)
    if (!fits(room_of(layout, i), widths[i])) {
      layout = layout_with(0.0);
      break;
    }
  auto* row = parent.add<Control>("StatRow");
  row->set_rect(to_rect(layout.row));
  row->set_mouse_filter(MouseFilter::Ignore);
  add_label(*row, is_growth ? "成长/年" : "当前", to_rect(layout.tag), {look.tag_size, Color::rgb(StatFourRow::MUTED)},
            font);
  for (size_t i = 0; i < layout.columns.size(); ++i) {
    const StatColumn& column = layout.columns[i];
    add_label(*row, column.glyph, to_rect(column.glyph_rect),
              {look.glyph_size, Color::rgb(column.glyph_color), TextAlign::Left, 2}, font);
    add_value(*row, column, room_of(layout, i), widths[i], font, look.value_size);
  }
  return row;
}

}  // namespace kh
