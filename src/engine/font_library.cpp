#include "engine/font_library.hpp"

#include <algorithm>
#include <map>
#include <tuple>

namespace kh::font_library {

namespace {

// Coverage does not depend on the size, so glyph look-ups share one small opening.
constexpr int kProbeSize = 16;

class Library {
 public:
  ~Library() {
    if (!TTF_WasInit()) return;  // the library was shut down and took the faces with it
    for (auto& [key, font] : fonts_) {
      if (font) TTF_CloseFont(font);
    }
  }
  TTF_Font* open(const FontFace& face, int size, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto key = std::make_tuple(face, size, outline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (font) {
      // Greyscale antialiasing without hinting, so glyphs scale evenly with the canvas.
      TTF_SetFontHinting(font, TTF_HINTING_NONE);
      if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts_.emplace(key, font);
    return font;
  }

 private:
  std::map<std::tuple<FontFace, int, int>, TTF_Font*> fonts_;
};

Library& library() {
  static Library lib;
  return lib;
}

}  // namespace

TTF_Font* open(const FontFace& face, int pixel_size, int outline) {
  return library().open(face, std::max(1, pixel_size), std::max(0, outline));
}

bool has_glyph(const FontFace& face, char32_t c) {
  TTF_Font* font = open(face, kProbeSize);
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
}

}  // namespace kh::font_library
