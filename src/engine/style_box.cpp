/*
 * Paints flat boxes with borders and rounded corners, and boxes filled from a texture.
 * FlatStyleBox::draw limits border and radius to the rectangle, then paints square corners as
 * plain rectangles and rounded ones as a nine-patch. The nine-patch texture comes from
 * corners_for, which holds one cached result and rasterises a new one when the renderer, style or
 * pixel sizes differ. The rasteriser derives each pixel's coverage from its distance to the box
 * outline.
 */
#include "engine/style_box.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kh {

namespace {

// Signed distance from p to a box centred at c with half-size `half` and corner radius r.
double rounded_box_distance(Vec2 p, Vec2 c, Vec2 half, double r) {
  // Negative inside, 0 on the outline, positive outside. For a half-size of 10 and radius 4, a
  // point 10 to the right of the centre has qx 4 and qy -6, so the result is 4 + 0 - 4 = 0.
  double qx = std::abs(p.x - c.x) - (half.x - r), qy = std::abs(p.y - c.y) - (half.y - r);
  double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - r;
}

double coverage(double distance, bool antialiased) {
  if (!antialiased) return distance <= 0 ? 1.0 : 0.0;
  // The edge fades over one pixel: a centre on the outline is half covered, one half a pixel
  // inside is fully covered.
  return std::clamp(0.5 - distance, 0.0, 1.0);
}

}  // namespace

std::vector<std::uint8_t> rasterise_rounded_box(int w, int h, double radius, double border, Color fill,
                                                Color border_color, bool antialiased) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(0, w) * std::max(0, h)) * 4, 0);
  Vec2 c{w / 2.0, h / 2.0}, half{w / 2.0, h / 2.0};
  radius = std::clamp(radius, 0.0, std::min(half.x, half.y));
  // The inner outline shrinks by the border on every side and its radius by the same amount, which
  // keeps the border equally wide round the corner until the radius reaches 0.
  Vec2 inner_half{std::max(0.0, half.x - border), std::max(0.0, half.y - border)};
  double inner_radius = std::clamp(radius - border, 0.0, std::min(inner_half.x, inner_half.y));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Vec2 p{x + 0.5, y + 0.5};
      double outer = coverage(rounded_box_distance(p, c, half, radius), antialiased);
      double inner = border > 0 ? coverage(rounded_box_distance(p, c, inner_half, inner_radius), antialiased) : outer;
      // Keeps outer - inner, the border's share, from going negative.
      inner = std::min(inner, outer);
      // Colours are averaged by their alpha and divided by the total, so the result is not
      // premultiplied. With opaque colours, outer 1 and inner 0.25, a pixel is a quarter fill and
      // three quarters border.
      double fa = fill.a * inner, ba = border_color.a * (outer - inner);
      double a = fa + ba;
      std::uint8_t* px = &out[(static_cast<std::size_t>(y) * w + x) * 4];
      // Leaves the pixel fully zero and avoids dividing by 0 below.
      if (a <= 0) continue;
      px[0] = Color::byte(static_cast<float>((fill.r * fa + border_color.r * ba) / a));
      px[1] = Color::byte(static_cast<float>((fill.g * fa + border_color.g * ba) / a));
      px[2] = Color::byte(static_cast<float>((fill.b * fa + border_color.b * ba) / a));
      px[3] = Color::byte(static_cast<float>(a));
    }
  return out;
}

const FlatStyleBox::Corners& FlatStyleBox::corners_for(Painter& painter, double radius_px, double border_px) const {
  // The reference returned is to the single cache entry, so a later call with other values
  // overwrites what it shows.
  if (cache_.renderer == painter.sdl() && cache_.style == style_ && cache_.radius_px == radius_px &&
      cache_.border_px == border_px && cache_.texture.usable_with(painter.sdl()))
    return cache_;
  // The corners plus a 2-pixel straight middle that the nine-patch stretches.
  int extent = static_cast<int>(std::ceil(std::max(radius_px, border_px)));
  // A radius of 11.5 with a thinner border gives extent 12 and side 26: two corners of 12 and the
  // middle 2.
  int side = 2 * extent + 2;
  std::vector<std::uint8_t> pixels =
      rasterise_rounded_box(side, side, radius_px, border_px, style_.fill, style_.border, style_.antialiased);
  cache_.renderer = painter.sdl();
  cache_.style = style_;
  cache_.radius_px = radius_px;
  cache_.border_px = border_px;
  cache_.extent = extent;
  // The box is square and symmetric, so the column down the middle of the top edge tells
  // every edge.
  cache_.edge_profile.resize(static_cast<std::size_t>(extent));
  for (int k = 0; k < extent; ++k) {
    // Column `extent` is the first of the straight middle, clear of both corners; k counts inwards
    // from the outermost pixel.
    const std::uint8_t* px = &pixels[(static_cast<std::size_t>(k) * side + extent) * 4];
    cache_.edge_profile[static_cast<std::size_t>(k)] = {px[0], px[1], px[2], px[3]};
  }
  cache_.texture = GpuTexture::from_rgba(painter.sdl(), side, side, pixels.data(), side * 4, false);
  return cache_;
}

void FlatStyleBox::draw(Painter& painter, const Rect& rect) const {
  if (rect.empty()) return;
  const FlatStyle& s = style_;
  // Half the shorter side is the most that fits without opposite edges overlapping: a radius of 30
  // on a 100 by 20 box becomes 10.
  const double border = std::clamp(s.border_width, 0.0, std::min(rect.w, rect.h) / 2);
  const double radius = std::clamp(s.corner_radius, 0.0, std::min(rect.w, rect.h) / 2);
  if (radius <= 0) {
    // The fill stops where the border begins, so a translucent border does not show the fill
    // through it.
    Rect inner = rect.grown(-border);
    if (s.fill.a > 0 && !inner.empty()) painter.fill_rect(inner, s.fill);
    if (border > 0 && s.border.a > 0) {
      painter.fill_rect({rect.x, rect.y, rect.w, border}, s.border);
      painter.fill_rect({rect.x, rect.bottom() - border, rect.w, border}, s.border);
      // The side strips leave out the top and bottom strips' height; otherwise a translucent
      // border would be painted twice in the corners.
      painter.fill_rect({rect.x, rect.y + border, border, rect.h - 2 * border}, s.border);
      painter.fill_rect({rect.right() - border, rect.y + border, border, rect.h - 2 * border}, s.border);
    }
    return;
  }
  const double scale = std::max(painter.pixel_scale(), 1e-6);
  // Corner geometry in whole-ish pixels of the window, so the texture maps one to one.
  const Corners& c = corners_for(painter, std::round(radius * scale * 4) / 4, std::round(border * scale * 4) / 4);
  if (!c.texture) return;
  // The margins are `extent` pixels in the texture, and that many divided by the scale in the
  // painter's units: 8 at scale 2 is 4.
  const double m = c.extent;
  // The centre is plain fill: filled, not stretched from the texture.
  painter.draw_nine_patch(c.texture.sdl(), rect, {m, m, m, m}, {m / scale, m / scale, m / scale, m / scale},
                          Color::white(), std::nullopt, s.fill, c.edge_profile);
}

void TextureStyleBox::draw(Painter& painter, const Rect& rect) const {
  // Without a texture nothing is painted; otherwise the GPU copy is requested for the painter's
  // current renderer at every draw.
  if (texture_) painter.draw_texture(texture_->gpu(painter.sdl()), rect, tint_);
}

}  // namespace kh
