/*
 * Computes outlines and glows by stamping a disc around each edge pixel of a picture's silhouette.
 * Both public functions first reduce the picture to a mask, then collect its edge pixels and visit
 * every disc offset around each. The stroke writes its colour straight into the result, while the
 * glow gathers the strongest value per output pixel and turns it into alpha at the end. The work
 * grows with the number of edge pixels times the square of the radius.
 */
#include "engine/silhouette.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kh {

namespace {

// Which pixels belong to the silhouette, row by row.
std::vector<bool> silhouette_mask(const Image& picture, std::uint8_t min_alpha) {
  const int w = picture.width(), h = picture.height();
  std::vector<bool> mask(static_cast<size_t>(w) * h);
  const std::uint8_t* p = picture.data();
  // Alpha is the fourth byte of each pixel. A threshold of 0 puts every pixel in the silhouette,
  // so the edge is then the picture's border.
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = p[i * 4 + 3] >= min_alpha;
  return mask;
}

struct Point {
  int x, y;
};

// The edge pixels of the silhouette, row by row from the top, each row from the left.
std::vector<Point> edge_pixels(const std::vector<bool>& mask, int w, int h) {
  // The bounds are tested before the mask is indexed, so neighbours at -1 or w are simply outside.
  // A fully opaque 3 by 3 picture therefore has 8 edge pixels, all but the centre.
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<size_t>(y) * w + x]; };
  std::vector<Point> edges;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!inside(x, y)) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx)
          if ((dx != 0 || dy != 0) && !inside(x + dx, y + dy)) edge = true;
      if (edge) edges.push_back({x, y});
    }
  }
  return edges;
}

// Every offset within a disc of `radius`, with its length.
struct Offset {
  int dx, dy;
  double d;
};
// Lengths are compared squared, in whole numbers, so the rim is exact: radius 1 gives the centre
// and its four direct neighbours, as a diagonal has 2 > 1. The centre offset lets an edge pixel
// glow itself.
std::vector<Offset> disc_offsets(int radius) {
  std::vector<Offset> out;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius) out.push_back({dx, dy, std::sqrt(double(dx * dx + dy * dy))});
  return out;
}

}  // namespace

Image silhouette_outer_stroke(const Image& picture, int radius, Rgba color, std::uint8_t min_alpha) {
  const int w = picture.width(), h = picture.height();
  Image out(w, h);
  if (picture.empty() || radius < 0) return out;
  const std::vector<bool> mask = silhouette_mask(picture, min_alpha);
  const std::vector<Offset> offsets = disc_offsets(radius);
  for (const Point& e : edge_pixels(mask, w, h)) {
    for (const Offset& o : offsets) {
      const int x = e.x + o.dx, y = e.y + o.dy;
      // Skipping mask pixels keeps the stroke outside the silhouette; with radius 0 the disc holds
      // just the edge pixel, so nothing is drawn.
      if (x < 0 || y < 0 || x >= w || y >= h || mask[static_cast<size_t>(y) * w + x]) continue;
      out.set_pixel(x, y, color);
    }
  }
  return out;
}

Image silhouette_edge_glow(const Image& picture, const EdgeGlowLook& look) {
  const int w = picture.width(), h = picture.height();
  const int pad = std::max(look.pad, 0);
  const int out_w = w + 2 * pad, out_h = h + 2 * pad;
  Image out(out_w, out_h);
  // One disc of the larger radius serves both sides; the strength function rules out offsets
  // beyond the smaller one.
  const int reach = std::max(look.outward_radius, look.inward_radius);
  if (picture.empty() || reach <= 0) return out;

  // The strength of each offset on either side of the edge; below 0: no glow there.
  const double power = std::max(look.falloff, 0.01);
  // With near 1, far 0, radius 4 and power 2, distance 1 gives 0.75 squared, or 0.5625. At d equal
  // to the radius the result is far, which needs a power above 0 because pow(0, 0) is 1.
  auto strength = [power](double d, int radius, double near, double far) {
    if (radius <= 0 || d > radius) return -1.0;
    const double t = 1.0 - d / std::max(radius, 1);
    return far + (near - far) * std::pow(t, power);
  };
  struct Reach {
    int dx, dy;
    double inside, outside;
  };
  // Strengths depend on the offset alone, so they are worked out once here and not again for every
  // edge pixel.
  std::vector<Reach> reaches;
  for (const Offset& o : disc_offsets(reach))
    reaches.push_back({o.dx, o.dy, strength(o.d, look.inward_radius, look.in_near, look.in_far),
                       strength(o.d, look.outward_radius, look.out_near, look.out_far)});

  const std::vector<bool> mask = silhouette_mask(picture, look.min_alpha);
  std::vector<double> best(static_cast<size_t>(out_w) * out_h, 0.0);
  for (const Point& e : edge_pixels(mask, w, h)) {
    for (const Reach& r : reaches) {
      const int x = e.x + r.dx, y = e.y + r.dy;
      const int ox = x + pad, oy = y + pad;
      if (ox < 0 || oy < 0 || ox >= out_w || oy >= out_h) continue;
      // The mask is tested in the picture's coordinates and the result indexed in padded ones; a
      // pixel in the padding has no mask entry and counts as outside.
      const bool inside = x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<size_t>(y) * w + x];
      const double s = inside ? r.inside : r.outside;
      double& kept = best[static_cast<size_t>(oy) * out_w + ox];
      // The -1 that marks no glow never passes this test, so such pixels stay at 0 and are skipped
      // below.
      if (s > 0.001 && s > kept) kept = s;
    }
  }
  std::uint8_t* p = out.data();
  for (size_t i = 0; i < best.size(); ++i, p += 4) {
    if (best[i] <= 0) continue;
    p[0] = look.color.r;
    p[1] = look.color.g;
    p[2] = look.color.b;
    // Strengths above 1 are cut to full alpha; 0.5 gives 127.5, which rounds to 128.
    p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(best[i], 0.0, 1.0) * 255));
  }
  return out;
}

}  // namespace kh
