/*
 * Supplies the star as a texture from one of two sources, an SVG file or an SVG string held in the
 * code, and builds the follow button from it. The button is laid out from the widths of its star
 * and caption, so its position shifts with the followed state. It carries no press handler: the
 * caller connects one to the returned button.
 */
#include "kit/popups/follow_star.hpp"

#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/picture.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/pictures.hpp"

namespace kh {

std::string_view filled_star_svg() {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 1024">)"
         R"(<path fill="#9e3428" d="M786.4 921.3 L511.2 729.7 L235.9 921.3 L333.0 600.3 L65.8 397.7 )"
         R"(L401.0 390.9 L511.2 74.1 L621.3 390.9 L956.5 397.7 L689.3 600.3 Z"/></svg>)";
}

TexturePtr follow_star_texture(bool filled, int pixel_size) {
  if (!filled) return _svg_icon(FOLLOW_STAR_PATH, pixel_size);
  // A failed decode gives a null texture.
  auto image = Image::decode_svg(filled_star_svg(), pixel_size, pixel_size);
  return image ? Texture::create(std::move(*image)) : nullptr;
}

Button* add_follow_toggle(Control& parent, const Rect& area, bool followed, const Font& font,
                          const FollowToggleLook& look) {
  constexpr double kCaptionGap = 8, kFollowCaptionW = 80;
  const double star = look.star_size;
  const double caption_w = followed ? look.followed_caption_w : kFollowCaptionW;
  const double cluster_w = star + kCaptionGap + caption_w;
  auto* toggle = parent.add<Button>();
  // In an area 200 wide with the default look, the unfollowed cluster is 44 + 8 + 80 = 132 wide
  // and starts 34 in; the followed one is 164 wide and starts 18 in.
  toggle->set_rect(_even_rect({area.x + (area.w - cluster_w) / 2, area.y, cluster_w, area.h}));
  auto* picture = toggle->add<Picture>(follow_star_texture(followed, look.star_size), StretchMode::KeepAspectCentered);
  picture->set_name("FollowStar");
  picture->set_rect(_even_rect({0, (area.h - star) / 2, star, star}));
  // The star lies over the button, so it must let presses through to it.
  picture->set_mouse_filter(MouseFilter::Ignore);
  // The filled star brings its own red; a tint would alter it.
  if (!followed) picture->set_self_modulate(card_palette::MUTED);
  add_label(*toggle, followed ? "已关注" : "关注", {star + kCaptionGap, 0, caption_w, area.h},
            {32, followed ? card_palette::SELECT_RED : card_palette::MUTED}, font);
  return toggle;
}

}  // namespace kh
