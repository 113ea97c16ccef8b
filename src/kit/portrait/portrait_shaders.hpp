#pragma once
// The three pixel shaders of the framed portrait, computed on the CPU so that a portrait looks
// the same in a window and headless. Each takes its inputs in fractions of the control's unit
// square (radii and positions alike) and writes a w × h picture for a control drawn at w × h
// window pixels:
//   circle_fill      a disc of the fill colour;
//   frame_half       the frame picture stretched over the control, kept only on the ring between
//                    the two radii: the front layer (keep_bottom 1) keeps the part below the split
//                    line, fading in over split_softness either side of it; the back layer
//                    (keep_bottom 0) the part above, down to the end of that fade;
//   portrait_popout  the figure from its sheet cell, scaled by person_scale about the circle's
//                    centre and moved by person_offset; below the split line it is cut to a
//                    circle under the ring (outer_radius + 0.04, hidden by the front frame), above
//                    it the figure rises freely out of the ring.
// shaded() gives the result as a texture, cached per input, source picture and size; the
// cache holds a list of a hundred portraits and lets go of what was shaded from a picture
// that is gone.
#include <variant>

#include "engine/color.hpp"
#include "engine/geometry.hpp"
#include "engine/image.hpp"
#include "engine/texture.hpp"

namespace kh::portrait {

struct CircleFillInputs {
  Color fill_color;
  Vec2 circle_center{0.5, 0.5};
  double radius = 0.344;
  friend bool operator==(const CircleFillInputs&, const CircleFillInputs&) = default;
};

struct FrameHalfInputs {
  Vec2 circle_center{0.5, 0.5};
  double split_y = 0.5;
  double split_softness = 0.02;
  double keep_bottom = 0;
  double inner_radius = 0.28;
  double outer_radius = 0.48;
  friend bool operator==(const FrameHalfInputs&, const FrameHalfInputs&) = default;
};

struct PortraitPopoutInputs {
  Vec2 circle_center{0.5, 0.5};
  double outer_radius = 0.4;
  double person_scale = 0.9;
  Vec2 person_offset;
  double split_y = 0.5;
  double split_softness = 0.02;
  Rect atlas_uv_rect{0, 0, 1, 1};  // the sheet cell, in fractions of the sheet
  friend bool operator==(const PortraitPopoutInputs&, const PortraitPopoutInputs&) = default;
};

// How far below outer_radius the figure is cut beneath the split line.
inline constexpr double POPOUT_CUT_BEYOND = 0.04;

using Material = std::variant<CircleFillInputs, FrameHalfInputs, PortraitPopoutInputs>;

// The window pixels a layer of `size` units covers at `pixel_scale`, as the shaders are drawn
// (sizes beyond what a portrait ever needs are drawn scaled from less).
struct PixelSize {
  int w = 0, h = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
PixelSize drawn_size(Vec2 size, double pixel_scale);
// The size of the figure that portrait_popout draws into a w × h picture.
PixelSize figure_size(const PortraitPopoutInputs& in, int w, int h);

Image circle_fill(const CircleFillInputs& in, int w, int h);
Image frame_half(const Image& frame, const FrameHalfInputs& in, int w, int h);
Image portrait_popout(const Image& sheet, const PortraitPopoutInputs& in, int w, int h);

// The material applied to `source` (unused by circle_fill) at w × h pixels, from the cache
// when the same inputs were drawn at that size before; nullptr without a source picture where
// one is needed, or for a size below 1.
TexturePtr shaded(const Material& material, const TexturePtr& source, int w, int h);
void clear_shaded_cache();
std::size_t shaded_cache_bytes();  // of the pictures the cache keeps

}  // namespace kh::portrait
