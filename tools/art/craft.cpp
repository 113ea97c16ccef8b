/*
 * Paints the surfaces and borders of frames from masks, paths and noise. The shape fills walk the
 * canvas and blend a tinted base colour with the mask value as alpha, so soft mask edges stay
 * soft. The outline functions only build point lists; ink_outline turns such a list into a brushed
 * mask and paints it. Noise is sampled in canvas coordinates with the caller's seed, so the same
 * arguments give the same picture.
 */
#include "art/craft.hpp"

#include <algorithm>
#include <cmath>

#include "art/noise.hpp"
#include "art/paper.hpp"

namespace kh::art {

Path rect_outline(float x, float y, float w, float h, float k, bool chamfer) {
  if (chamfer)
    return {{x + k, y}, {x + w - k, y}, {x + w, y + k}, {x + w, y + h - k},
            {x + w - k, y + h}, {x + k, y + h}, {x, y + h - k}, {x, y + k}};
  Path p;
  const float pi = 3.14159265f;
  auto corner = [&](Vec2 c, float a0) {
    // Angles grow clockwise because y points down: -pi/2 is straight up, so the first quarter turn
    // runs from (x + w - k, y) to (x + w, y + k). Straight sides need no points of their own; they
    // are the gaps between arcs.
    Path a = arc(c, k, k, a0, a0 + pi / 2, 10);
    p.insert(p.end(), a.begin(), a.end());
  };
  corner({x + w - k, y + k}, -pi / 2);
  corner({x + w - k, y + h - k}, 0);
  corner({x + k, y + h - k}, pi / 2);
  corner({x + k, y + k}, pi);
  return p;
}

Path inset_rect_outline(float x, float y, float w, float h, float k, bool chamfer, float d) {
  // A rounded corner loses d, which keeps its arc centre in place. A 45 degree cut needs only
  // about 0.59 d for an even gap, hence 0.6: with k = 12 and d = 5 the corners become 7 and 9. The
  // floor of 1 stops a deep inset from turning the corner negative.
  return rect_outline(x + d, y + d, w - 2 * d, h - 2 * d, std::max(1.0f, k - d * (chamfer ? 0.6f : 1.0f)), chamfer);
}

void fill_paper(Canvas& c, const Mask& shape, Rgb base, uint32_t seed) {
  Canvas sheet(c.width(), c.height());
  paper_ground(sheet, base, seed);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) c.blend(x, y, sheet.color(x, y), shape.get(x, y));
}

void fill_lacquer(Canvas& c, const Mask& shape, Rgb base, uint32_t seed) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float a = shape.get(x, y);
      if (a <= 0) continue;
      // Brushed lacquer: long horizontal streaks and a gentle cloud of depth.
      const float streak = value_noise(x / 90.0f, y / 2.5f, seed) - 0.5f;
      const float cloud = fbm(x / 160.0f, y / 110.0f, seed + 1, 4) - 0.5f;
      // Both noises are centred on zero, so f stays within about 0.885 to 1.115 and the average
      // tone remains the base.
      const float f = 1.0f + 0.07f * streak + 0.16f * cloud;
      c.blend(x, y, scaled(base, f), a);
    }
}

void fill_wood(Canvas& c, const Mask& shape, Rgb base, uint32_t seed) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float a = shape.get(x, y);
      if (a <= 0) continue;
      const float warp = 14.0f * fbm(x / 260.0f, y / 90.0f, seed, 3);
      // 0.32 radians per row gives a ring about every 20 rows. The warp bends the rings by up to
      // 14 rows, and the second noise, which depends on x alone, shifts whole columns.
      const float ring = 0.5f + 0.5f * std::sin((y + warp) * 0.32f + 6.0f * fbm(x / 400.0f, seed + 2, 2));
      const float grain = value_noise(x / 30.0f, y / 1.5f, seed + 3);
      const float f = 0.86f + 0.12f * ring + 0.1f * grain;
      c.blend(x, y, scaled(base, f), a);
    }
}

void fill_orb(Canvas& c, Vec2 centre, float r, Rgb base, uint32_t seed) {
  for (int y = int(centre.y - r - 2); y <= int(centre.y + r + 2); ++y)
    for (int x = int(centre.x - r - 2); x <= int(centre.x + r + 2); ++x) {
      if (!c.inside(x, y)) continue;
      const float dx = (x + 0.5f - centre.x) / r, dy = (y + 0.5f - centre.y) / r;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Coverage is one half exactly on the rim and fades over one pixel, whatever the radius.
      const float cover = clamp01((1.0f - d) * r + 0.5f);
      if (cover <= 0) continue;
      // Light from the upper left; the stone's cloudy veins inside.
      const float light = clamp01(1.0f - std::sqrt((dx + 0.35f) * (dx + 0.35f) + (dy + 0.4f) * (dy + 0.4f)) * 1.1f);
      // Dividing by a share of r scales the veins with the orb, so small and large ones show
      // similar detail.
      const float vein = fbm(x / (r * 0.35f), y / (r * 0.35f), seed, 4);
      Rgb col = scaled(base, 0.62f + 0.5f * (1.0f - d * d) * 0.6f + 0.25f * vein);
      col = mix(col, hex(0xfdf8ea), 0.75f * std::pow(light, 3.0f));
      // The rim is darkened after the highlight so that the light cannot wash out the edge.
      col = mix(col, scaled(base, 0.45f), smoothstep(0.8f, 1.0f, d) * 0.7f);
      c.blend(x, y, col, cover);
    }
}

// The outline must hold at least one point, since front() is read unconditionally.
void ink_outline(Canvas& c, const Path& outline, float width, Rgb ink, float opacity, float dryness,
                 uint32_t seed) {
  Path closed = outline;
  closed.push_back(outline.front());
  // Repeating the second point as well carries the stroke past its start, which hides the join.
  closed.push_back(outline[1 % outline.size()]);
  // Dense points so the brush follows corners closely.
  Path dense;
  for (size_t i = 0; i + 1 < closed.size(); ++i) {
    const Vec2 a = closed[i], b = closed[i + 1];
    const int n = std::max(1, int(length(b - a) / 4));
    // The end point b is left out because the next segment begins with it.
    for (int k = 0; k < n; ++k) dense.push_back(a + (b - a) * (float(k) / n));
  }
  Mask m(c.width(), c.height());
  Brush b;
  b.width = width;
  b.dryness = dryness;
  b.taper_in = 0.0f;
  b.taper_out = 0.0f;
  b.start_width = 1.0f;
  b.end_width = 1.0f;
  b.pressure = 0.12f;
  b.seed = seed;
  brush_stroke(m, dense, b);
  c.paint(m, ink, opacity);
}

void shade_rim(Canvas& c, const Mask& shape, float width, Rgb ink, float opacity) {
  Mask inner = shape;
  inner.blur(std::max(1, int(width / 2)));
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float s = shape.get(x, y);
      if (s <= 0) continue;
      // Blurring leaves about 0.5 at a straight edge and 1 deep inside, so the rim runs from full
      // ink to none. Multiplying by s keeps the ink within the shape. The blur holds border
      // values, so a side lying flush with the canvas border gets no rim.
      const float rim = clamp01((1.0f - inner.get(x, y)) * 2.0f) * s;
      c.blend(x, y, ink, rim * opacity);
    }
}

void stamp_seal(Canvas& c, float x, float y, float w, float h, bool round, Rgb red, uint32_t seed) {
  Mask m(c.width(), c.height());
  if (round)
    fill_ellipse(m, {x + w / 2, y + h / 2}, w / 2, h / 2);
  else
    fill_round_rect(m, x, y, w, h, std::min(w, h) * 0.08f);
  for (int py = int(y) - 2; py < int(y + h) + 2; ++py)
    for (int px = int(x) - 2; px < int(x + w) + 2; ++px) {
      if (!m.inside(px, py)) continue;
      // Worn impression: the paper shows through in specks and at the rim.
      const float wear = value_noise(px / 3.0f, py / 3.0f, seed) * 0.7f + 0.3f * fbm(px / 14.0f, py / 14.0f, seed + 1, 3);
      // Wear below 0.18 removes the ink, above 0.32 leaves it whole, and 0.25 halves it.
      m.at(px, py) *= smoothstep(0.18f, 0.32f, wear);
    }
  c.paint(m, red, 0.92f);
}

}  // namespace kh::art
