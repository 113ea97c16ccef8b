#pragma once
// The follow star of a person: the outline star picture for a person the player does not
// follow, a filled red star (drawn by the game itself) for one followed. The person detail
// pop-up draws it at 44 pixels, the member picker at 40, the roster at 44. Every caller shows
// it untinted for a followed person and tinted MUTED for one not followed.
#include <string_view>

#include "engine/font.hpp"
#include "engine/geometry.hpp"
#include "engine/texture.hpp"

namespace kh {

class Button;
class Control;

inline constexpr std::string_view FOLLOW_STAR_PATH = "assets/ui/public/pentagram.svg";

// The star rasterised to pixel_size × pixel_size. When the outline star's file cannot be read
// (missing or empty), the texture loader's picture of its path; the filled star needs no file.
TexturePtr follow_star_texture(bool filled, int pixel_size);

// The filled star: a ten-point shape with one point up on a 1024 × 1024 view box, SELECT_RED.
std::string_view filled_star_svg();

// The follow toggle: the star, then "关注" in MUTED or, for a followed person, "已关注" in
// SELECT_RED (its caption box `followed_caption_w` wide). One button as wide as star and caption,
// centred across `area` and as high as it, the star centred on its height.
struct FollowToggleLook {
  int star_size = 44;
  double followed_caption_w = 112;
};
Button* add_follow_toggle(Control& parent, const Rect& area, bool followed, const Font& font,
                          const FollowToggleLook& look = {});

}  // namespace kh
