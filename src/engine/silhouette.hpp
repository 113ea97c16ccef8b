#pragma once
// Pictures computed from the silhouette of another: the pixels whose alpha reaches a
// threshold form the silhouette, and its edge is every such pixel with at least one of its
// eight neighbours outside the picture or below the threshold. These are the effects a shader
// would draw, worked out once on pixels so they look the same in a window and headless; the
// callers keep what they compute.
#include <cstdint>

#include "engine/image.hpp"

namespace kh {

// A picture of the same size holding `color` on every pixel below the threshold that lies
// within `radius` (Euclidean) of an edge pixel of the silhouette; transparent elsewhere. So
// the outline never covers the silhouette and never leaves the picture's own rectangle.
Image silhouette_outer_stroke(const Image& picture, int radius, Rgba color, std::uint8_t min_alpha);

// A glow along the silhouette's edge, reaching `outward_radius` outside it and
// `inward_radius` inside it (0 or less: none on that side). A pixel at distance d from an edge
// pixel, within the radius r of its side, gets the strength
//   far + (near − far) × (1 − d / max(r, 1))^max(falloff, 0.01)
// and keeps the strongest it gets from any edge pixel (never a sum); strengths of 0.001 or
// less are dropped. The result is `pad` larger on every side than the picture, so the outward
// glow can leave it; source pixel (x, y) lies at (x + pad, y + pad). Colour `color` (its alpha
// ignored), alpha the strength.
struct EdgeGlowLook {
  int pad = 0;
  int outward_radius = 0;
  int inward_radius = 0;
  Rgba color;
  double out_near = 1, out_far = 0;
  double in_near = 1, in_far = 0;
  double falloff = 1;
  std::uint8_t min_alpha = 1;  // the silhouette's threshold
};
Image silhouette_edge_glow(const Image& picture, const EdgeGlowLook& look);

}  // namespace kh
