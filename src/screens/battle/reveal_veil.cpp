#include "screens/battle/reveal_veil.hpp"

#include <algorithm>
#include <cmath>

namespace kh {

namespace {

// d is kept in steps of 1 / 40000: the corners (d ≈ 1.414) still fit 16 bits, and one step
// moves the opacity by under a fiftieth of a colour level.
constexpr double DISTANCE_STEPS = 40000;
constexpr double FARTHEST = 1.5;  // beyond any corner

// The nearest and the farthest of the pixel centres first..last (inclusive) from the middle,
// along one axis of n pixels, in unit coordinates.
std::pair<double, double> offsets_from_middle(int first, int last, int n) {
  const double a = std::fabs((first + 0.5) / n - 0.5), b = std::fabs((last + 0.5) / n - 0.5);
  const bool across = (first + 0.5) / n <= 0.5 && (last + 0.5) / n >= 0.5;
  return {across ? 0.0 : std::min(a, b), std::max(a, b)};
}

// The columns of n pixels whose centres lie within `half` of the middle (unit coordinates),
// as [from, to); empty (from == to) when there are none.
std::pair<int, int> columns_within(double half, int n) {
  if (!(half >= 0)) return {n / 2, n / 2};
  const int from = std::max(0, static_cast<int>(std::ceil(n * (0.5 - half) - 0.5)));
  const int to = std::min(n, static_cast<int>(std::floor(n * (0.5 + half) - 0.5)) + 1);
  return from < to ? std::pair{from, to} : std::pair{n / 2, n / 2};
}

}  // namespace

RevealVeil::RevealVeil() { set_mouse_filter(MouseFilter::Stop); }

void RevealVeil::set_radius(double radius) {
  if (radius == radius_) return;
  radius_ = radius;
  queue_redraw();
}

void RevealVeil::fit_to_pixels(int width, int height) {
  w_ = width;
  h_ = height;
  distance_.resize(static_cast<size_t>(w_) * h_);
  // The field is the same in all four quarters: each value is worked out once and mirrored.
  for (int y = 0; y < (h_ + 1) / 2; ++y) {
    std::uint16_t* top = distance_.data() + static_cast<size_t>(y) * w_;
    std::uint16_t* bottom = distance_.data() + static_cast<size_t>(h_ - 1 - y) * w_;
    for (int x = 0; x < (w_ + 1) / 2; ++x) {
      const auto d = static_cast<std::uint16_t>(
          enter_reveal_distance((x + 0.5) / w_, (y + 0.5) / h_) * DISTANCE_STEPS + 0.5);
      top[x] = top[w_ - 1 - x] = bottom[x] = bottom[w_ - 1 - x] = d;
    }
  }
  gpu_ = GpuTexture();
}

void RevealVeil::map_radius_to_opacity() {
  opacity_at_.resize(static_cast<size_t>(FARTHEST * DISTANCE_STEPS) + 1);
  const long steps = static_cast<long>(opacity_at_.size());
  const auto step_of = [steps](double d) { return std::clamp(static_cast<long>(std::floor(d * DISTANCE_STEPS)), 0L, steps); };
  // Only the soft ring needs the rule; the steps inside it are clear, those beyond it opaque.
  const long first = step_of(radius_), last = std::min(step_of(radius_ + SOFTNESS) + 1, steps);
  std::fill(opacity_at_.begin(), opacity_at_.begin() + first, 0);
  for (long i = first; i < last; ++i)
    opacity_at_[i] = static_cast<std::uint8_t>(enter_reveal_opacity(radius_, SOFTNESS, i / DISTANCE_STEPS) * 255 + 0.5);
  std::fill(opacity_at_.begin() + last, opacity_at_.end(), 255);
}

// Clear where every pixel of the band lies inside the radius, opaque where every one lies
// beyond radius + softness, else soft. The soft runs get the rule's own opacity per pixel.
RevealVeil::Runs RevealVeil::runs_of_band(int top, int rows) const {
  const auto [dv_min, dv_max] = offsets_from_middle(top, top + rows - 1, h_);
  const double opaque_from = radius_ + SOFTNESS;
  const auto [soft_from, soft_to] =
      columns_within(opaque_from < 0 ? -1 : std::sqrt(std::max(0.0, opaque_from * opaque_from / 4 - dv_min * dv_min)), w_);
  if (opaque_from < 0 || opaque_from * opaque_from / 4 <= dv_min * dv_min) return {0, 0, 0, 0};
  const double clear_sq = radius_ * radius_ / 4 - dv_max * dv_max;
  const auto [clear_from, clear_to] = columns_within(radius_ > 0 && clear_sq > 0 ? std::sqrt(clear_sq) : -1, w_);
  if (clear_from == clear_to) return {soft_from, soft_to, soft_to, soft_to};
  return {soft_from, clear_from, clear_to, soft_to};
}

void RevealVeil::draw(Painter& painter) {
  const Rect window = painter.transform().bounds_of({{0, 0}, size()});
  const int width = std::max(1, static_cast<int>(std::lround(window.w)));
  const int height = std::max(1, static_cast<int>(std::lround(window.h)));
  if (width != w_ || height != h_ || distance_.empty()) fit_to_pixels(width, height);
  map_radius_to_opacity();
  if (auto blend = painter.blend_in_place(SHADE)) {
    blend_rows(*blend, static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y)));
    return;
  }
  std::vector<Runs> bands;
  for (int top = 0; top < h_; top += BAND_ROWS) bands.push_back(runs_of_band(top, std::min(BAND_ROWS, h_ - top)));
  draw_bands(painter, bands);
}

// Blended in place, every row has its own runs: rows cost nothing to draw apart.
void RevealVeil::blend_rows(const InPlaceBlend& blend, int left, int top) const {
  const PixelRect& out = blend.bounds();
  for (int y = std::max(0, out.y - top); y < std::min(h_, out.y + out.h - top); ++y) {
    const Runs r = runs_of_band(y, 1);
    const std::uint16_t* d = distance_.data() + static_cast<size_t>(y) * w_;
    const auto within = [&](int from, int to) {
      return std::pair{left + std::max(from, out.x - left), left + std::min(to, out.x + out.w - left)};
    };
    for (auto [from, to] : {within(0, r.soft_from), within(r.soft_to, w_)})
      if (from < to) blend.fill_row(top + y, from, to);
    for (auto [from, to] : {within(r.soft_from, r.clear_from), within(r.clear_to, r.soft_to)})
      if (from < to) blend.blend_row(top + y, from, to, [&](int x) { return opacity_at_[d[x - left]]; });
  }
}

// Where the output cannot be blended into in place: the opaque runs are filled, and the soft
// runs go through a texture the size of the veil's window pixels, drawn one to one.
void RevealVeil::draw_bands(Painter& painter, const std::vector<Runs>& bands) {
  if (!gpu_.usable_with(painter.sdl())) gpu_ = GpuTexture::streaming(painter.sdl(), w_, h_);
  int pitch = 0;
  std::uint32_t* pixels = gpu_.lock({0, 0, w_, h_}, pitch);
  if (pixels == nullptr) return;
  const std::uint32_t shade = std::uint32_t{Color::byte(SHADE.r)} << 16 | std::uint32_t{Color::byte(SHADE.g)} << 8 |
                              Color::byte(SHADE.b);
  for (int y = 0; y < h_; ++y) {
    const Runs& r = bands[y / BAND_ROWS];
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
    const std::uint16_t* d = distance_.data() + static_cast<size_t>(y) * w_;
    for (auto [from, to] : {std::pair{r.soft_from, r.clear_from}, std::pair{r.clear_to, r.soft_to}})
      for (int x = from; x < to; ++x) row[x] = std::uint32_t{opacity_at_[d[x]]} << 24 | shade;
  }
  gpu_.unlock();  // locking again would draw everything queued so far, so the runs are drawn after
  const double sx = size().x / w_, sy = size().y / h_;
  for (int band = 0; band < static_cast<int>(bands.size()); ++band) {
    const Runs& r = bands[band];
    const int top = band * BAND_ROWS, rows = std::min(BAND_ROWS, h_ - top);
    const auto unit_rect = [&](int from, int to) { return Rect(from * sx, top * sy, (to - from) * sx, rows * sy); };
    for (auto [from, to] : {std::pair{0, r.soft_from}, std::pair{r.soft_to, w_}})
      if (from < to) painter.fill_rect(unit_rect(from, to), SHADE);
    for (auto [from, to] : {std::pair{r.soft_from, r.clear_from}, std::pair{r.clear_to, r.soft_to}})
      if (from < to) painter.draw_texture(gpu_, unit_rect(from, to), Color::white(), Rect(from, top, to - from, rows));
  }
}

}  // namespace kh
