/*
 * Builds paper in two stages: a noisy base tone for each pixel, then fibres stroked into two masks
 * and painted on top. Strength scales both stages. A single random sequence drives the fibres, so
 * adding or reordering a draw changes every fibre after it.
 */
#include "art/paper.hpp"

#include <cmath>

#include "art/noise.hpp"
#include "art/raster.hpp"
#include "core/rng.hpp"

namespace kh::art {

void paper_ground(Canvas& c, Rgb base, uint32_t seed, float strength) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float cloud = fbm(x / 260.0f, y / 260.0f, seed, 5) - 0.5f;
      const float grain = value_noise(x / 1.6f, y / 1.6f, seed + 3) - 0.5f;
      const float pulp = value_noise(x / 9.0f, y / 9.0f, seed + 5) - 0.5f;
      const float f = 1.0f + strength * (0.045f * cloud + 0.018f * grain + 0.014f * pulp);
      // Warmer where the cloud is darker, as old paper yellows unevenly.
      const Rgb tone = mix(base, hex(0xe9dcc2), strength * std::max(0.0f, -cloud) * 0.5f);
      // set replaces what was there, alpha included, so the ground has to be laid before other
      // painting.
      c.set(x, y, scaled(tone, f), 1.0f);
    }
  paper_fibres(c, nullptr, seed + 11, strength);
}

void paper_fibres(Canvas& c, const Mask* within, uint32_t seed, float strength) {
  SeededRng rng(seed);
  const float area = float(c.width()) * c.height();
  Mask dark(c.width(), c.height()), light(c.width(), c.height());
  // Counts follow the area to keep the density even: 800 by 650 pixels gets 200 short fibres and 5
  // long ones.
  const int short_count = static_cast<int>(area / 2600.0f);
  const int long_count = 3 + static_cast<int>(area / 260000.0f);
  for (int i = 0; i < short_count + long_count; ++i) {
    const bool is_long = i >= short_count;
    Vec2 p{float(rng.real_range(0, c.width())), float(rng.real_range(0, c.height()))};
    float heading = float(rng.real_range(0, 6.2832));
    const float len = is_long ? float(rng.real_range(160, 520)) : float(rng.real_range(8, 46));
    Path path{p};
    const int steps = is_long ? 24 : 5;
    for (int s = 0; s < steps; ++s) {
      // The heading drifts a little at each step instead of being drawn afresh, so a fibre bends
      // gently.
      heading += float(rng.real_range(-0.35, 0.35));
      p = p + polar(len / steps, heading);
      path.push_back(p);
    }
    Brush b;
    b.width = is_long ? float(rng.real_range(1.0, 2.2)) : float(rng.real_range(0.6, 1.3));
    b.taper_in = b.taper_out = 0.4f;
    b.start_width = 0.2f;
    b.seed = rng.next_u32();
    const float v = is_long ? float(rng.real_range(0.25, 0.5)) : float(rng.real_range(0.3, 0.8));
    brush_stroke(rng.randf() < 0.6 ? dark : light, smooth(path, 6), b, v);
  }
  // Fibres are trimmed by the mask after stroking, so they are cut at its edge; a null mask leaves
  // them whole.
  if (within) {
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        const float w = within->get(x, y);
        dark.at(x, y) *= w;
        light.at(x, y) *= w;
      }
  }
  // Dark fibres multiply to tint the paper, but light ones need ordinary blending, since
  // multiplying by a colour below 1 cannot brighten.
  c.paint(dark, hex(0xb8a988), 0.16f * strength, Blend::multiply);
  c.paint(light, hex(0xfffaf0), 0.30f * strength);
}

}  // namespace kh::art
