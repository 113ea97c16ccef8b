#pragma once
// The label factory that makes every text of the game: a new label in the display font (or the
// given font) at a size and colour, with an outline of up to 4 pixels in the same colour, which
// makes the strokes bolder. It never takes presses and its text is never clipped.
//
// add_label is the one builder of a placed label; _label makes a bare one for a caller that
// places it itself (a row that lays out its labels by their measured widths).
//
//   add_label(card, "确认安排", {0, 36, 620, 90}, {40, INK_DEEP, TextAlign::Center, 2}, font);
#include <memory>
#include <string>

#include "engine/font.hpp"
#include "engine/label.hpp"
#include "kit/palettes.hpp"

namespace kh {

inline constexpr int LABEL_OUTLINE_MAX = 4;

std::unique_ptr<Label> _label(std::string text_value, int size_value, Color color, int outline = 0);
std::unique_ptr<Label> _label(std::string text_value, int size_value, Color color, const Font& font,
                              int outline = 0);

// How a placed label looks.
struct TextLook {
  int size = 28;
  Color color = card_palette::INK_DEEP;
  TextAlign align = TextAlign::Left;
  int outline = 0;
  VerticalAlign vertical_align = VerticalAlign::Center;
};

// A label of `font` at the rectangle (through even rounding) in `parent`, as `look` says.
Label* add_label(Control& parent, std::string text_value, const Rect& rect, const TextLook& look, const Font& font);

// Takes a one-line label's font size down a pixel at a time, to no less than `min_size`, until
// its text fits the label's width: for a text whose room ends where another control begins.
void fit_label_width(Label& label, int min_size);

}  // namespace kh
