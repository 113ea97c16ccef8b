#pragma once
// Title plaques: a region of a plaque picture with a heading centred over it. Every screen
// with a title uses the same picture, region, rectangle and heading size; the sizes of the
// other plaques are the screens' own.
//
//   _add_title_plaque(*root, "行动安排", PlaqueFit::Centered);
#include <string>
#include <string_view>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "engine/image.hpp"
#include "engine/texture.hpp"
#include "kit/palettes.hpp"

namespace kh {

inline constexpr std::string_view TITLE_PLAQUE_PATH = "assets/ui/create_family/create-family-title-plaque-v1.png";
inline constexpr PixelRect TITLE_REGION{18, 182, 1953, 417};
inline constexpr Rect TITLE_RECT{188, 30, 704, 150};
inline constexpr int TITLE_FONT_SIZE = 84;
inline constexpr int TITLE_OUTLINE = 4;
inline constexpr double TITLE_H_PAD = 28;

// How the plaque picture sits in its rectangle.
enum class PlaqueFit {
  Centered,     // the region kept in proportion and centred (action arrangement, roster, recruitment)
  FromCorner,   // scaled uniformly to fit, drawn from the rectangle's top-left corner (founding screens)
  ScaledTitle,  // _scaled_title_plaque(704, 150) stretched over the rectangle (year-end events, pre-battle team)
};

struct PlaqueHeading {
  std::string text;
  int font_size = TITLE_FONT_SIZE;
  Color color = card_palette::INK_DEEP;
  int outline = TITLE_OUTLINE;
  double h_pad = TITLE_H_PAD;
  const Font* font = nullptr;  // the display font unless given
};

// The picture (named "Plaque", taking no presses), then the heading label over it, inset by
// h_pad on both sides.
void _add_plaque(Control& parent, std::string_view path, PixelRect region, const Rect& rect,
                 const PlaqueHeading& heading, PlaqueFit fit);
// The title plaque of a screen: TITLE_PLAQUE_PATH, TITLE_REGION and TITLE_RECT.
void _add_title_plaque(Control& parent, std::string heading_text, PlaqueFit fit,
                       Color color = card_palette::INK_DEEP);

// The title-plaque picture cut to TITLE_REGION (kept inside the picture; the whole picture
// when they do not meet) and resized to draw_w × draw_h, ignoring its proportions. What was
// loaded (possibly nothing) when it has no pixels; nothing for a size below 1.
TexturePtr _scaled_title_plaque(double draw_w, double draw_h);

}  // namespace kh
