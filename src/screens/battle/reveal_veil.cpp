#include "screens/battle/reveal_veil.hpp"

#include <algorithm>
#include <cmath>

#include "engine/painter.hpp"

namespace kh {

namespace {

double smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace

RevealVeil::RevealVeil() { set_mouse_filter(MouseFilter::Stop); }

double RevealVeil::alpha_at(double radius, double u, double v) {
  const double d = 2 * std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5));
  return smoothstep(radius, radius + SOFTNESS, d);
}

void RevealVeil::set_radius(double radius) {
  if (radius == radius_) return;
  radius_ = radius;
  queue_redraw();
}

void RevealVeil::recompute() {
  const int w = std::max(1, static_cast<int>(std::ceil(size().x / REDUCTION)));
  const int h = std::max(1, static_cast<int>(std::ceil(size().y / REDUCTION)));
  Image image(w, h);
  std::uint8_t* row = image.data();
  const std::uint8_t r = Color::byte(SHADE.r), g = Color::byte(SHADE.g), b = Color::byte(SHADE.b);
  for (int y = 0; y < h; ++y, row += image.pitch()) {
    const double v = (y + 0.5) / h;
    for (int x = 0; x < w; ++x) {
      const double a = alpha_at(radius_, (x + 0.5) / w, v);
      std::uint8_t* px = row + 4 * x;
      px[0] = r, px[1] = g, px[2] = b, px[3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  picture_ = Texture::create(std::move(image));
  computed_for_ = size();
  computed_radius_ = radius_;
}

void RevealVeil::draw(Painter& painter) {
  if (!picture_ || computed_radius_ != radius_ || computed_for_.x != size().x || computed_for_.y != size().y)
    recompute();
  painter.draw_texture(picture_->gpu(painter.sdl()), {{0, 0}, size()});
}

}  // namespace kh
