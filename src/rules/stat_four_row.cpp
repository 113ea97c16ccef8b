/*
 * Reads four-stat maps, turns their values into text and computes the rectangles of a stat row.
 * Names, older keys, colours and columns share one index from 0 to 3, and reading by name,
 * normalizing and layout all end in `read_num`, so they agree on the fallback to older keys and on
 * 0 for a missing stat.
 */
#include "rules/stat_four_row.hpp"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "core/rounding.hpp"

namespace kh {

namespace {
// Large enough for any double written with %.0f.
std::string printf_text(const char* pattern, double v) {
  char buf[400];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}
}  // namespace

double StatFourRow::read_num(const Json& data, int index) {
  // Also catches the -1 that `named_index` gives for an unknown name, so `read_named` returns 0
  // for it.
  if (index < 0 || index >= static_cast<int>(NAMES.size())) return 0.0;
  const auto i = static_cast<size_t>(index);
  // A glyph key that is present wins even when it holds 0; the older key is read only when the
  // glyph key is absent.
  if (has_key(data, NAMES[i])) return read_real(data, NAMES[i], 0.0);
  return read_real(data, EN[i], 0.0);
}

int StatFourRow::named_index(std::string_view name) {
  for (size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == name) return static_cast<int>(i);
  }
  for (size_t i = 0; i < EN.size(); ++i) {
    if (EN[i] == name) return static_cast<int>(i);
  }
  return -1;
}

double StatFourRow::read_named(const Json& data, std::string_view name) {
  return read_num(data, named_index(name));
}

std::string StatFourRow::format_current(double num) {
  if (!std::isfinite(num)) return "0";
  const double r = round_to_step(num, 0.1);
  // Adding 0.0 drops the sign of a negative zero, so -0.04 shows as "0" and not "-0".
  if (std::fabs(r - std::round(r)) < 1e-6) return printf_text("%.0f", std::round(r) + 0.0);
  return printf_text("%.1f", r);
}

std::string StatFourRow::format_growth(double num) {
  if (!std::isfinite(num)) return "+0.0";
  return printf_text("%+.1f", round_to_step(num, 0.1));
}

Json StatFourRow::normalize(const Json& data) {
  Json out = Json::object();
  for (size_t i = 0; i < NAMES.size(); ++i) {
    out[std::string(NAMES[i])] = read_num(data, static_cast<int>(i));
  }
  return out;
}

StatRowLayout StatFourRow::layout_row(double x, double y, double w, double row_h, const Json& data,
                                      bool is_growth, double tag_w, double glyph_nudge,
                                      double glyph_w) {
  const auto even = floor_to_even;
  StatRowLayout layout;
  layout.row = {even(x), even(y), even(w), even(row_h)};
  layout.tag = {0, even((row_h - TAG_H) / 2), even(tag_w), TAG_H};
  // With w 400 and tag_w 80 each column is 80 wide. The second starts at 160, its glyph takes 32,
  // and its value starts at 196 and is 40 wide. Rounding down to even can leave a small strip free
  // at the right end.
  const double col_w = even((w - tag_w) / 4);
  const double gb = even(glyph_w);
  const double vx = even(gb + GLYPH_GAP);
  for (size_t i = 0; i < NAMES.size(); ++i) {
    const double cx = even(tag_w + static_cast<double>(i) * col_w);
    const double value = read_num(data, static_cast<int>(i));
    StatColumn& column = layout.columns[i];
    column.glyph = std::string(NAMES[i]);
    column.glyph_color = COLORS[i];
    // Measured from the row's own corner, like the tag, so x and y of the row are not added again.
    column.glyph_rect = {even(cx + glyph_nudge), 0, gb, even(row_h)};
    column.value_text = is_growth ? format_growth(value) : format_current(value);
    column.value_rect = {even(cx + vx), 0, even(col_w - vx - 4), even(row_h)};
  }
  return layout;
}

}  // namespace kh
