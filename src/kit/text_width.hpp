#pragma once
// The width a one-line text takes in a font at a size, in design pixels, as a label lays it out
// (an outline draws around the glyphs and adds nothing to it): for rows that place their labels
// one after another by the width of the text before.
#include <string_view>

#include "engine/font.hpp"

namespace kh {

double text_width(std::string_view text, const Font& font, int size);

}  // namespace kh
