#pragma once
// The size a picture file gives in its header, read before anything is decoded, so that a
// picture too large to hold can be refused: a file of a few bytes may claim any size.
#include <optional>

struct SDL_RWops;

namespace kh {

struct PictureSize {
  long long width = 0, height = 0;
};

// The size a PNG, JPEG, WebP, GIF, BMP or SVG file gives in its header; nullopt for anything
// else. Reads from where `rw` stands and goes back there.
std::optional<PictureSize> picture_header_size(SDL_RWops* rw);

}  // namespace kh
