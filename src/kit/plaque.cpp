/*
 * Puts a picture and a centred heading label on a parent control, as two separate children. The
 * general entry point takes its picture, region and rectangle from the caller; the title variant
 * fills these in from the shared title constants and passes through the same path. Picture
 * placement depends on the fit, and one fit swaps in a texture resized ahead of time through the
 * shared resize cache.
 */
#include "kit/plaque.hpp"

#include <algorithm>
#include <cmath>

#include "engine/picture.hpp"
#include "engine/resize_cache.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/preview_config.hpp"

namespace kh {

namespace {

Picture* add_plaque_picture(Control& parent, std::string_view path, PixelRect region, const Rect& rect, PlaqueFit fit) {
  auto* picture = parent.add<Picture>();
  picture->set_name("Plaque");
  const Rect even = _even_rect(rect);
  switch (fit) {
    case PlaqueFit::Centered:
      picture->set_texture(PreviewConfig::texture(path));
      picture->set_region(region);
      picture->set_stretch(StretchMode::KeepAspectCentered);
      picture->set_rect(even);
      break;
    case PlaqueFit::FromCorner: {
      picture->set_texture(PreviewConfig::texture(path));
      picture->set_region(region);
      // The smaller ratio keeps the whole region inside the rectangle. For the title, 704 / 1953
      // is about 0.3605 and 150 / 417 about 0.3597, so the height decides and the picture is drawn
      // about 702.5 × 150. An empty region gives 0, which avoids dividing by zero.
      const double k = region.empty() ? 0 : std::min(even.w / region.w, even.h / region.h);
      picture->set_rect({even.position(), Vec2{1.0 * region.w, 1.0 * region.h} * k});
      break;
    }
    // path and region play no part in this fit: the texture is already cut from the title picture,
    // so setting a region as well would cut it twice.
    case PlaqueFit::ScaledTitle:
      picture->set_texture(_scaled_title_plaque(TITLE_RECT.w, TITLE_RECT.h));
      picture->set_rect(even);
      break;
  }
  return picture;
}

}  // namespace

void _add_plaque(Control& parent, std::string_view path, PixelRect region, const Rect& rect,
                 const PlaqueHeading& heading, PlaqueFit fit) {
  add_plaque_picture(parent, path, region, rect, fit);
  auto label = heading.font != nullptr ? _label(heading.text, heading.font_size, heading.color, *heading.font, heading.outline)
                                       : _label(heading.text, heading.font_size, heading.color, heading.outline);
  label->set_name("Heading");
  // With the title's rectangle and a pad of 28 the label starts at x 216 and is 648 wide.
  label->set_rect({_even_vec(rect.position() + Vec2{heading.h_pad, 0}),
                   {_even(rect.w - 2 * heading.h_pad), _even(rect.h)}});
  label->set_centered();
  parent.add_child(std::move(label));
}

void _add_title_plaque(Control& parent, std::string heading_text, PlaqueFit fit, Color color) {
  PlaqueHeading heading;
  heading.text = std::move(heading_text);
  heading.color = color;
  _add_plaque(parent, TITLE_PLAQUE_PATH, TITLE_REGION, TITLE_RECT, heading, fit);
}

TexturePtr _scaled_title_plaque(double draw_w, double draw_h) {
  TexturePtr picture = PreviewConfig::texture(TITLE_PLAQUE_PATH);
  if (!picture || picture->image().empty()) return picture;
  // Clamping comes before the cast because converting a double outside int's range is undefined.
  // The cast drops fractions, so 0.9 becomes 0 and yields no texture.
  const int w = static_cast<int>(std::clamp(draw_w, 0.0, 1e5)), h = static_cast<int>(std::clamp(draw_h, 0.0, 1e5));
  if (w < 1 || h < 1) return nullptr;
  const Image& pixels = picture->image();
  // In a 1000 × 500 picture the region shrinks to 982 × 318 from (18, 182).
  const PixelRect cut = TITLE_REGION.intersected(pixels.bounds());
  return ResizeCache::shared().get(picture, cut.empty() ? pixels.bounds() : cut, w, h, ResizeFilter::Lanczos);
}

}  // namespace kh
