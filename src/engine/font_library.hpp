#pragma once
// The engine's opened faces: each face is opened once per pixel size and outline, on first
// use, and kept for the run.
#include <SDL_ttf.h>

#include "engine/font.hpp"

namespace kh::font_library {

// nullptr when the face cannot be opened (the failure is remembered too).
TTF_Font* open(const FontFace& face, int pixel_size, int outline = 0);
bool has_glyph(const FontFace& face, char32_t c);

}  // namespace kh::font_library
