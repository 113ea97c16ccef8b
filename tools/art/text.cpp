/*
 * Renders text to a coverage mask in three stages: fontconfig finds a Chinese face, SDL_ttf draws
 * the text in white, and the alpha channel, cropped to the inked pixels, becomes the mask. A
 * failure at any stage gives nullopt, with the surfaces and font made so far released. One mutex
 * is held for the whole call, so lookup, library start-up and rendering never overlap between
 * threads.
 */
#include "art/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>

namespace kh::art {

namespace {

std::mutex g_text_mutex;  // FreeType's library object is shared by every font

struct FaceFile {
  std::string path;
  int index = 0;
};

// The search runs on the first call only and its result is kept, a failure included.
std::optional<FaceFile> find_face() {
  static std::optional<FaceFile> found = [] () -> std::optional<FaceFile> {
    if (!FcInit()) return std::nullopt;
    std::optional<FaceFile> face;
    for (const char* name : {"AR PL UKai CN:lang=zh-cn", "KaiTi:lang=zh-cn", "serif:lang=zh-cn"}) {
      FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result;
      FcPattern* match = FcFontMatch(nullptr, pattern, &result);
      FcPatternDestroy(pattern);
      if (!match) continue;
      FcChar8* file = nullptr;
      int index = 0;
      FcCharSet* charset = nullptr;
      const bool has_file = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // fontconfig offers its nearest match even when the named family is absent, so a match
      // counts only if it holds this sample character.
      const bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                          FcCharSetHasChar(charset, 0x5b97);  // 宗
      // file points into match, so the path must be copied before match is destroyed.
      if (has_file && covers) face = FaceFile{reinterpret_cast<const char*>(file), index};
      FcPatternDestroy(match);
      if (face) break;
    }
    // The path is all the generators need: fontconfig's tables go at once, so none of them is
    // still held at exit (the sanitizer build counts them as leaks).
    FcFini();
    return face;
  }();
  return found;
}

}  // namespace

std::optional<Mask> text_mask(const std::string& utf8, int pixel_size) {
  std::lock_guard<std::mutex> lock(g_text_mutex);
  const std::optional<FaceFile> face = find_face();
  if (!face || (!TTF_WasInit() && TTF_Init() != 0)) return std::nullopt;
  TTF_Font* font = TTF_OpenFontIndex(face->path.c_str(), pixel_size, face->index);
  if (!font) return std::nullopt;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!s) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return std::nullopt;
  // The box starts inside out: with no ink x1 stays -1, below x0, and the result is nullopt.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  auto alpha_at = [&](int x, int y) {
    // Rows are pitch bytes apart, which can be more than w * 4; alpha is the fourth byte of each
    // pixel.
    return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alpha_at(x, y) > 0) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  std::optional<Mask> out;
  if (x1 >= x0) {
    // Both edges belong to the box: ink in columns 3 to 10 gives a width of 8.
    out.emplace(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) out->at(x - x0, y - y0) = alpha_at(x, y) / 255.0f;
  }
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace kh::art
