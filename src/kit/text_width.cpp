/*
 * Measures a text by laying it out and taking the width that results.
 */
#include "kit/text_width.hpp"

#include "engine/text.hpp"

namespace kh {

double text_width(std::string_view text, const Font& font, int size) {
  TextStyle style;
  style.font = font;
  style.size = size;
  return layout_text(style, text).width;
}

}  // namespace kh
