#pragma once
// A mask that covers only a motif's box on a larger canvas, so small motifs on big pictures
// cost only their own area.
#include <cmath>

#include "art/image.hpp"
#include "art/noise.hpp"
#include "art/raster.hpp"

namespace kh::art {

struct Layer {
  Layer(float x0, float y0, float x1, float y1)
      : mask(static_cast<int>(std::ceil(x1 - x0)) + 1, static_cast<int>(std::ceil(y1 - y0)) + 1),
        ox(static_cast<int>(std::floor(x0))),
        oy(static_cast<int>(std::floor(y0))) {}
  // A square box of half-size `radius` around a point.
  Layer(Vec2 centre, float radius)
      : Layer(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius) {}

  Vec2 local(Vec2 p) const { return {p.x - ox, p.y - oy}; }
  Path local(const Path& path) const {
    Path out;
    out.reserve(path.size());
    for (const Vec2& p : path) out.push_back(local(p));
    return out;
  }
  // Uneven ink: takes up to `amount` of the coverage away in soft blotches and fine grain.
  void weather(float amount, uint32_t seed) {
    for (int y = 0; y < mask.height(); ++y)
      for (int x = 0; x < mask.width(); ++x) {
        const float n = 0.6f * fbm((x + ox) / 23.0f, (y + oy) / 23.0f, seed, 3) +
                        0.4f * value_noise((x + ox) / 2.2f, (y + oy) / 2.2f, seed + 1);
        mask.at(x, y) *= 1.0f - amount * n;
      }
  }
  void paint_onto(Canvas& c, Rgb colour, float opacity = 1.0f, Blend mode = Blend::over) const {
    c.paint(mask, colour, opacity, mode, ox, oy);
  }

  Mask mask;
  int ox, oy;
};

}  // namespace kh::art
