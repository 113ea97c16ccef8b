#pragma once
// The selection overlay of the emblem grid, drawn thicker than its picture: the ring's strokes
// grow by `thickness` design pixels on every side, so the thin brush ring reads at the size of
// an emblem cell. Computed on the picture's pixels and kept, so it looks the same in a window
// and headless.
#include <string_view>

#include "engine/image.hpp"
#include "engine/texture.hpp"

namespace kh {

// Every pixel takes the strongest alpha (and its colour) found within `radius_px` pixels,
// with a soft edge: a neighbour at distance d counts by clamp(radius + 0.5 - d, 0, 1). A
// radius of 0 or less gives the picture unchanged.
Image thicken_alpha(const Image& picture, double radius_px);

// The overlay picture at `path` (resource folder) thickened by `thickness` design pixels, where
// one design pixel spans `uv_per_px` of the picture's width. Made once per path and values,
// then kept; nothing when the picture cannot be loaded.
TexturePtr emblem_overlay_thicken(std::string_view path, double thickness, double uv_per_px);

}  // namespace kh
