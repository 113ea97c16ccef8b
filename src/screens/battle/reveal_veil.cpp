#include "screens/battle/reveal_veil.hpp"

#include <algorithm>
#include <cmath>

namespace kh {

namespace {

// The nearest and the farthest of the pixel centres first..last (inclusive) from the middle,
// along one axis of n pixels, in unit coordinates.
std::pair<double, double> offsets_from_middle(int first, int last, int n) {
  const double a = std::fabs((first + 0.5) / n - 0.5), b = std::fabs((last + 0.5) / n - 0.5);
  const bool across = (first + 0.5) / n <= 0.5 && (last + 0.5) / n >= 0.5;
  return {across ? 0.0 : std::min(a, b), std::max(a, b)};
}

}  // namespace

RevealVeil::RevealVeil() { set_mouse_filter(MouseFilter::Stop); }

void RevealVeil::set_radius(double radius) {
  if (radius == radius_) return;
  radius_ = radius;
  queue_redraw();
}

void RevealVeil::fit_to_size() {
  w_ = std::max(1, static_cast<int>(std::ceil(size().x / REDUCTION)));
  h_ = std::max(1, static_cast<int>(std::ceil(size().y / REDUCTION)));
  distance_.resize(static_cast<size_t>(w_) * h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      distance_[static_cast<size_t>(y) * w_ + x] = static_cast<float>(enter_reveal_distance((x + 0.5) / w_, (y + 0.5) / h_));
  shade_ = Image(w_, h_, {Color::byte(SHADE.r), Color::byte(SHADE.g), Color::byte(SHADE.b), 0});
  gpu_ = GpuTexture();
  fitted_for_ = size();
}

// What the smooth stretch draws at column x of a band: clear where the column and its
// neighbours lie inside the radius across the band and the rows beside it, flat shade where
// they all lie beyond radius + softness, else the soft ring. The band's rows are given as
// their nearest and farthest offsets from the middle.
RevealVeil::Run RevealVeil::run_at(int x, double dv_min, double dv_max) const {
  const auto [du_min, du_max] = offsets_from_middle(std::max(0, x - 1), std::min(w_ - 1, x + 1), w_);
  const double far = 4 * (du_max * du_max + dv_max * dv_max), near = 4 * (du_min * du_min + dv_min * dv_min);
  if (radius_ > 0 && far < radius_ * radius_) return Run::Clear;
  const double opaque_from = radius_ + SOFTNESS;
  if (opaque_from < 0 || near > opaque_from * opaque_from) return Run::Opaque;
  return Run::Soft;
}

void RevealVeil::draw_band(Painter& painter, int top, int rows) {
  const auto [dv_min, dv_max] = offsets_from_middle(std::max(0, top - 1), std::min(h_ - 1, top + rows), h_);
  const double sx = size().x / w_, sy = size().y / h_;
  for (int start = 0, end = 0; start < w_; start = end) {
    const Run run = run_at(start, dv_min, dv_max);
    for (end = start + 1; end < w_ && run_at(end, dv_min, dv_max) == run;) ++end;
    const Rect dest(start * sx, top * sy, (end - start) * sx, rows * sy);
    if (run == Run::Opaque) painter.fill_rect(dest, SHADE);
    if (run != Run::Soft) continue;
    // Only the soft run's pixels are mapped to the new radius and sent to the renderer.
    for (int y = top; y < top + rows; ++y) {
      std::uint8_t* px = shade_.data() + static_cast<size_t>(y) * shade_.pitch() + 4 * start;
      const float* d = distance_.data() + static_cast<size_t>(y) * w_ + start;
      for (int x = start; x < end; ++x, px += 4, ++d)
        px[3] = static_cast<std::uint8_t>(std::lround(enter_reveal_opacity(radius_, SOFTNESS, *d) * 255));
    }
    const PixelRect part{start, top, end - start, rows};
    gpu_.update(part, shade_.data() + static_cast<size_t>(top) * shade_.pitch() + 4 * start, shade_.pitch());
    painter.draw_texture(gpu_, dest, Color::white(), Rect(start, top, end - start, rows));
  }
}

void RevealVeil::draw(Painter& painter) {
  if (fitted_for_.x != size().x || fitted_for_.y != size().y || distance_.empty()) fit_to_size();
  if (!gpu_.usable_with(painter.sdl()))
    gpu_ = GpuTexture::from_rgba(painter.sdl(), w_, h_, shade_.data(), shade_.pitch());
  for (int top = 0; top < h_; top += BAND_ROWS) draw_band(painter, top, std::min(BAND_ROWS, h_ - top));
}

}  // namespace kh
