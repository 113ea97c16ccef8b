#pragma once
// A skill's icon as a square texture of a slot's size, cut tight around the visible part of
// the picture, so icons drawn with different margins fill their slots alike.
#include <string_view>

#include "engine/image.hpp"
#include "engine/texture.hpp"

namespace kh {

struct SkillIcon {
  static constexpr std::string_view PLACEHOLDER_PATH = "assets/ui/public/skill/skill-placeholder.svg";
  // A pixel is visible when its alpha (0 to 1) is above this.
  static constexpr double VISIBLE_ALPHA = 0.08;

  // Whether a skill has an icon at all: the path is not empty (a file need not exist).
  static bool exists(std::string_view icon_path);
  // A new max(2, px) × max(2, px) texture; the placeholder stands in for an empty path or one
  // that loads nothing. nullptr when not even the placeholder loads.
  static TexturePtr fitted(std::string_view icon_path, int px);
  // The square cut around the visible part of a picture (the whole picture when nothing is
  // visible), kept inside the picture.
  static PixelRect square_cut(const Image& image);

  static void reset();  // forgets the placeholder (tests)
};

}  // namespace kh
