#include "screens/battle/reveal_veil.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/painter.hpp"

namespace kh {

RevealVeil::RevealVeil() { set_mouse_filter(MouseFilter::Stop); }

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
      const double a = ENTER_REVEAL_SHADER(radius_, SOFTNESS, (x + 0.5) / w, v);
      std::uint8_t* px = row + 4 * x;
      px[0] = r, px[1] = g, px[2] = b, px[3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  picture_ = Texture::create(std::move(image));
  computed_for_ = size();
  computed_radius_ = radius_;
}

// One band of computed rows. A column counts as clear (or opaque) only when it and its
// neighbours are, across the band and the rows beside it, so the smooth stretch would have
// drawn nothing (or flat shade) there too.
void RevealVeil::draw_band(Painter& painter, int top, int rows) {
  const Image& image = picture_->image();
  const int w = image.width(), h = image.height();
  const int from = std::max(0, top - 1), to = std::min(h, top + rows + 1);
  std::vector<std::uint8_t> low(w, 255), high(w, 0);
  for (int y = from; y < to; ++y) {
    const std::uint8_t* row = image.data() + static_cast<size_t>(y) * image.pitch();
    for (int x = 0; x < w; ++x) {
      for (int n = std::max(0, x - 1); n <= std::min(w - 1, x + 1); ++n) {
        low[x] = std::min(low[x], row[4 * n + 3]);
        high[x] = std::max(high[x], row[4 * n + 3]);
      }
    }
  }
  enum Kind { Clear, Opaque, Soft };
  const auto kind = [&](int x) { return high[x] == 0 ? Clear : low[x] == 255 ? Opaque : Soft; };
  const double sx = size().x / w, sy = size().y / h;
  const GpuTexture& gpu = picture_->gpu(painter.sdl());
  for (int start = 0, end = 0; start < w; start = end) {
    const Kind k = kind(start);
    for (end = start + 1; end < w && kind(end) == k;) ++end;
    const Rect dest(start * sx, top * sy, (end - start) * sx, rows * sy);
    if (k == Opaque) painter.fill_rect(dest, SHADE);
    if (k == Soft) painter.draw_texture(gpu, dest, Color::white(), Rect(start, top, end - start, rows));
  }
}

void RevealVeil::draw(Painter& painter) {
  if (!picture_ || computed_radius_ != radius_ || computed_for_.x != size().x || computed_for_.y != size().y)
    recompute();
  const int h = picture_->height();
  for (int top = 0; top < h; top += BAND_ROWS) draw_band(painter, top, std::min(BAND_ROWS, h - top));
}

}  // namespace kh
