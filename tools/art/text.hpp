#pragma once
// Glyphs for the pictures that carry writing (the title, seals, skill marks), from the
// Kai-style face the game also falls back to, found through fontconfig.
#include <optional>
#include <string>

#include "art/image.hpp"

namespace kh::art {

// The text rendered at a pixel size as coverage, tight to its ink; nullopt when no CJK face
// is installed. Safe to call from several threads.
std::optional<Mask> text_mask(const std::string& utf8, int pixel_size);

}  // namespace kh::art
