#include "engine/font_library.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace kh::font_library {

namespace {

// Coverage does not depend on the size, so glyph look-ups share one small opening.
constexpr int kProbeSize = 16;

// A font file mapped into memory once for all its openings, so reading glyphs costs no
// system calls (CJK faces are large and read glyph by glyph).
struct MappedFile {
  void* data = nullptr;
  size_t size = 0;
};

MappedFile map_file(const std::string& path) {
  MappedFile file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return file;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    void* data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) file = {data, static_cast<size_t>(st.st_size)};
  }
  ::close(fd);
  return file;
}

class Library {
 public:
  ~Library() {
    if (!TTF_WasInit()) return;  // the library was shut down and took the faces with it
    for (auto& [key, font] : fonts_) {
      if (font) TTF_CloseFont(font);
    }
    for (auto& [path, file] : files_) {
      if (file.data) ::munmap(file.data, file.size);
    }
  }
  TTF_Font* open(const FontFace& face, int size, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto key = std::make_tuple(face, size, outline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = open_face(face, size);
    if (font) {
      // Greyscale antialiasing without hinting, so glyphs scale evenly with the canvas.
      TTF_SetFontHinting(font, TTF_HINTING_NONE);
      if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts_.emplace(key, font);
    return font;
  }

 private:
  TTF_Font* open_face(const FontFace& face, int size) {
    auto [it, fresh] = files_.try_emplace(face.file);
    if (fresh) it->second = map_file(face.file);
    const MappedFile& file = it->second;
    if (!file.data) return TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    SDL_RWops* bytes = SDL_RWFromConstMem(file.data, static_cast<int>(file.size));
    return bytes ? TTF_OpenFontIndexRW(bytes, 1, size, face.index) : nullptr;
  }

  std::map<std::tuple<FontFace, int, int>, TTF_Font*> fonts_;
  std::map<std::string, MappedFile> files_;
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
