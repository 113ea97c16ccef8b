#pragma once
// The display font every screen writes in: the brush font of the resource folder, else a
// Kai-style system face. Held for the run from the first call; never leaves text unreadable
// (characters a face lacks come from the fallback faces, one by one).
#include <string_view>

#include "engine/font.hpp"

namespace kh {

struct DisplayFont {
  static constexpr std::string_view PATH = "assets/fonts/TinglanBrush-Regular.ttf";

  static const Font& load_kaiti();

  // Forgets the held font, so the next call looks again (tests).
  static void reset();
};

}  // namespace kh
