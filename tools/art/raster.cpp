/*
 * Turns geometry into antialiased coverage in a Mask. Shapes are filled by scanline or by distance
 * to their edge, and paths come from arc and smooth, to be inked by brush_stroke. Everything is
 * written through Mask::raise, so overlapping shapes keep the larger coverage and do not add up.
 * Pixels are sampled at their centres, hence the 0.5 offsets.
 */
#include "art/raster.hpp"

#include <algorithm>
#include <cmath>

#include "art/noise.hpp"

namespace kh::art {

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vec2 rotated(Vec2 v, float r) {
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 polar(float radius, float r) { return {radius * std::cos(r), radius * std::sin(r)}; }

// Each pixel row is cut by five sample lines. The crossings on a line are sorted and filled in
// pairs, so areas enclosed twice are left empty. The last point joins the first by itself.
void fill_polygon(Mask& m, const Path& pts, float value) {
  if (pts.size() < 3) return;
  float y0 = pts[0].y, y1 = pts[0].y;
  for (const Vec2& p : pts) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const int row0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int row1 = std::min(m.height() - 1, static_cast<int>(std::ceil(y1)));
  constexpr int kSub = 5;
  std::vector<float> acc(m.width() + 2);
  std::vector<float> xs;
  for (int row = row0; row <= row1; ++row) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    int lo = m.width(), hi = -1;
    for (int s = 0; s < kSub; ++s) {
      const float sy = row + (s + 0.5f) / kSub;
      xs.clear();
      for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // Counting only one end as inclusive makes a vertex lying on the sample line count once.
        // It also skips level edges, which would divide by zero below.
        if ((a.y <= sy) == (b.y <= sy)) continue;
        xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        const float xa = std::max(xs[k], 0.0f), xb = std::min(xs[k + 1], float(m.width()));
        if (xb <= xa) continue;
        const int pa = static_cast<int>(xa), pb = std::min(static_cast<int>(xb), m.width() - 1);
        lo = std::min(lo, pa);
        hi = std::max(hi, pb);
        for (int px = pa; px <= pb; ++px) {
          // End pixels get only the part that the span overlaps: a span from 2.25 to 4.5 gives
          // 0.75, 1 and 0.5, each divided by five.
          const float cover = std::min(px + 1.0f, xb) - std::max(float(px), xa);
          if (cover > 0) acc[px] += cover / kSub;
        }
      }
    }
    for (int px = lo; px <= hi; ++px)
      if (acc[px] > 0) m.raise(px, row, acc[px] * value);
  }
}

void fill_ellipse(Mask& m, Vec2 c, float rx, float ry, float angle, float value) {
  const float r = std::max(rx, ry) + 2;
  const int x0 = std::max(0, int(c.x - r)), x1 = std::min(m.width() - 1, int(c.x + r));
  const int y0 = std::max(0, int(c.y - r)), y1 = std::min(m.height() - 1, int(c.y + r));
  // Pixels are turned back by the angle so that the ellipse can be tested along its own axes.
  const float ca = std::cos(-angle), sa = std::sin(-angle);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
      const float u = (dx * ca - dy * sa) / rx, v = (dx * sa + dy * ca) / ry;
      const float d = std::sqrt(u * u + v * v);
      // Distance to the rim in pixels, roughly, for a one-pixel soft edge.
      const float edge = (1.0f - d) * std::min(rx, ry);
      // The rim itself gets half coverage. Both radii must be above zero, as they are divisors.
      if (edge > -0.5f) m.raise(x, y, clamp01(edge + 0.5f) * value);
    }
}

void fill_disc(Mask& m, Vec2 c, float radius, float value) {
  fill_ellipse(m, c, radius, radius, 0.0f, value);
}

void stroke_ring(Mask& m, Vec2 c, float radius, float width, float value) {
  const float r = radius + width;
  const int x0 = std::max(0, int(c.x - r - 2)), x1 = std::min(m.width() - 1, int(c.x + r + 2));
  const int y0 = std::max(0, int(c.y - r - 2)), y1 = std::min(m.height() - 1, int(c.y + r + 2));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = length({x + 0.5f - c.x, y + 0.5f - c.y});
      // The width is centred on the radius: a ring of radius 30 and width 4 runs from 28 to 32.
      const float edge = width * 0.5f - std::fabs(d - radius);
      if (edge > -0.5f) m.raise(x, y, clamp01(edge + 0.5f) * value);
    }
}

namespace {

// Signed distance to a rounded rectangle (negative inside).
float round_rect_distance(float px, float py, float x, float y, float w, float h, float r) {
  const float cx = x + w * 0.5f, cy = y + h * 0.5f;
  // Distances are taken from the rectangle shrunk by r, then r is subtracted, which rounds the
  // corners. At the centre of a 100 by 40 box with r = 8, q is (-42, -12), giving -12 - 8 = -20,
  // the distance to the nearest side.
  const float qx = std::fabs(px - cx) - (w * 0.5f - r), qy = std::fabs(py - cy) - (h * 0.5f - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// pad must exceed how far the coverage reaches outside the box, or soft edges are cut off.
template <typename Coverage>
void over_box(Mask& m, float x, float y, float w, float h, float pad, Coverage cover) {
  const int x0 = std::max(0, int(x - pad)), x1 = std::min(m.width() - 1, int(x + w + pad));
  const int y0 = std::max(0, int(y - pad)), y1 = std::min(m.height() - 1, int(y + h + pad));
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      const float v = cover(px + 0.5f, py + 0.5f);
      if (v > 0) m.raise(px, py, v);
    }
}

}  // namespace

void fill_round_rect(Mask& m, float x, float y, float w, float h, float r, float value) {
  over_box(m, x, y, w, h, 2, [&](float px, float py) {
    return clamp01(0.5f - round_rect_distance(px, py, x, y, w, h, r)) * value;
  });
}

void stroke_round_rect(Mask& m, float x, float y, float w, float h, float r, float width,
                       float value) {
  over_box(m, x, y, w, h, width + 2, [&](float px, float py) {
    const float d = round_rect_distance(px, py, x, y, w, h, r);
    return clamp01(width * 0.5f + 0.5f - std::fabs(d)) * value;
  });
}

// A Catmull-Rom curve that passes through every given point. Each span emits its start but not its
// end, so the last point is added afterwards: 6 points at 6 steps give 31. Paths of fewer than
// three points return unchanged.
Path smooth(const Path& c, int steps) {
  if (c.size() < 3) return c;
  Path out;
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    // The ends have no outer neighbour, so the end point stands in for it.
    const Vec2 p0 = c[i == 0 ? 0 : i - 1], p1 = c[i], p2 = c[i + 1];
    const Vec2 p3 = c[std::min(i + 2, c.size() - 1)];
    for (int s = 0; s < steps; ++s) {
      const float t = float(s) / steps, t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                     (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                    0.5f);
    }
  }
  out.push_back(c.back());
  return out;
}

// Both ends are included, so the result has steps + 1 points; steps must be at least 1.
Path arc(Vec2 c, float rx, float ry, float a0, float a1, int steps) {
  Path out;
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * i / steps;
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return out;
}

Brush brush(float width, float dryness, uint32_t seed) {
  Brush b;
  b.width = width;
  b.dryness = dryness;
  b.seed = seed;
  return b;
}

// Stamps overlapping discs along the path by distance travelled, so point spacing does not affect
// ink density. Paths of fewer than two points draw nothing.
void brush_stroke(Mask& m, const Path& path, const Brush& b, float value) {
  if (path.size() < 2) return;
  std::vector<float> along(path.size(), 0.0f);
  for (size_t i = 1; i < path.size(); ++i) along[i] = along[i - 1] + length(path[i] - path[i - 1]);
  // The floor avoids dividing by zero when all points coincide.
  const float total = std::max(along.back(), 1e-3f);
  // seg only moves forward, because s only grows.
  size_t seg = 0;
  for (float s = 0; s <= total; ) {
    while (seg + 2 < path.size() && along[seg + 1] < s) ++seg;
    const float seg_len = std::max(along[seg + 1] - along[seg], 1e-4f);
    const float f = std::clamp((s - along[seg]) / seg_len, 0.0f, 1.0f);
    const Vec2 c = path[seg] + (path[seg + 1] - path[seg]) * f;
    Vec2 dir = path[seg + 1] - path[seg];
    dir = dir * (1.0f / std::max(length(dir), 1e-4f));
    const Vec2 normal{-dir.y, dir.x};
    const float t = s / total;
    float shape = 1.0f;
    // Tapers are fractions of the whole length. A taper of 0 never passes its test, so smoothstep
    // is not called with equal edges.
    if (t < b.taper_in) shape = b.start_width + (1 - b.start_width) * smoothstep(0, b.taper_in, t);
    if (t > 1 - b.taper_out)
      shape = std::min(shape, b.end_width + (1 - b.end_width) * smoothstep(1, 1 - b.taper_out, t));
    // Slow noise varies the width along the stroke; a pressure of 0.12 keeps the factor between
    // 0.88 and 1.12.
    const float breathe = 1.0f + b.pressure * (value_noise(s / (b.width * 6 + 8), b.seed) - 0.5f) * 2;
    // The floor on the radius keeps fully tapered ends visible as a hairline.
    const float r = std::max(0.4f, b.width * 0.5f * shape * breathe);
    const int x0 = int(c.x - r - 1), x1 = int(c.x + r + 1);
    const int y0 = int(c.y - r - 1), y1 = int(c.y + r + 1);
    // This is the threshold that a bristle's noise must beat, and it rises as the ink runs out:
    // with dryness 0.5 it goes from 0.175 to 0.5.
    const float ink_left = b.dryness * (0.35f + 0.65f * t);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        if (!m.inside(x, y)) continue;
        const Vec2 d{x + 0.5f - c.x, y + 0.5f - c.y};
        const float dist = length(d);
        float cover = clamp01(r - dist + 0.5f);
        if (cover <= 0) continue;
        if (b.dryness > 0) {
          // Bristles run along the stroke: noise across it, stretched along it.
          const float u = (d.x * normal.x + d.y * normal.y) / r;
          const float streak = value_noise(u * 5.5f + 40.0f, s / (b.width * 2.5f + 4), b.seed + 7);
          // The sides of the stroke dry first, with the threshold up to about 0.35 higher there.
          const float edge_dry = std::fabs(u) * 0.35f;
          cover *= smoothstep(ink_left + edge_dry - 0.12f, ink_left + edge_dry + 0.12f, streak);
        }
        m.raise(x, y, cover * value);
      }
    // Steps of 0.3 r keep neighbouring discs overlapping, and the minimum keeps thin strokes from
    // creeping along in tiny steps.
    s += std::max(0.35f, r * 0.3f);
  }
}

}  // namespace kh::art
