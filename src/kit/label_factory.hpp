#pragma once
// The label factory that makes every text of the game: a new label in the display font (or the
// given font) at a size and colour, with an outline of up to 4 pixels in the same colour, which
// makes the strokes bolder. It never takes presses and its text is never clipped; the caller
// sets position, size, alignment and wrapping and adds it to its parent.
#include <memory>
#include <string>

#include "engine/font.hpp"
#include "engine/label.hpp"

namespace kh {

inline constexpr int LABEL_OUTLINE_MAX = 4;

std::unique_ptr<Label> _label(std::string text_value, int size_value, Color color, int outline = 0);
std::unique_ptr<Label> _label(std::string text_value, int size_value, Color color, const Font& font,
                              int outline = 0);

// The same label placed: added to `parent` at the rectangle (through even rounding), aligned
// across as asked and centred vertically.
Label* _add_label(Control& parent, std::string text_value, int size_value, Color color, const Rect& rect,
                  const Font& font, TextAlign align = TextAlign::Left, int outline = 0);

}  // namespace kh
