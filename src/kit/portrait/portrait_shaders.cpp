#include "kit/portrait/portrait_shaders.hpp"

#include <algorithm>
#include <cmath>
#include <list>

#include "engine/texture_cache.hpp"

namespace kh::portrait {

namespace {

// The unit-square geometry of one output picture: where each pixel's centre lies and how wide
// a pixel is, so edges are smoothed over one pixel.
struct Grid {
  int w, h;
  double pixel;  // one pixel, in units of the shorter side
  Grid(int w_, int h_) : w(w_), h(h_), pixel(1.0 / std::max(1, std::min(w_, h_))) {}
  double u(int x) const { return (x + 0.5) / w; }
  double v(int y) const { return (y + 0.5) / h; }
  // 1 well inside the circle of radius r about c, 0 well outside, smoothed across its edge.
  double inside(int x, int y, Vec2 c, double r) const {
    const double d = std::hypot(u(x) - c.x, v(y) - c.y);
    return std::clamp((r - d) / pixel + 0.5, 0.0, 1.0);
  }
};

// 0 above the split line, 1 below it, blended over its softness.
double below_split(double v, double split_y, double softness) {
  if (softness <= 0) return v >= split_y ? 1.0 : 0.0;
  const double t = std::clamp((v - (split_y - softness)) / (2 * softness), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void scale_alpha(Image& image, int x, int y, double k) {
  Rgba p = image.pixel(x, y);
  p.a = static_cast<std::uint8_t>(std::lround(p.a * std::clamp(k, 0.0, 1.0)));
  image.set_pixel(x, y, p);
}

Image stretched(const Image& source, int w, int h) {
  return source.width() == w && source.height() == h ? source : source.resized(w, h);
}

// Sizes beyond this are drawn scaled from it (a portrait never needs more).
constexpr int kMaxSide = 2048;

}  // namespace

PixelSize drawn_size(Vec2 size, double pixel_scale) {
  return {std::min(static_cast<int>(std::lround(size.x * pixel_scale)), kMaxSide),
          std::min(static_cast<int>(std::lround(size.y * pixel_scale)), kMaxSide)};
}

PixelSize figure_size(const PortraitPopoutInputs& in, int w, int h) {
  const double scale = std::clamp(in.person_scale, 0.0, 8.0);
  return {static_cast<int>(std::lround(scale * w)), static_cast<int>(std::lround(scale * h))};
}

Image circle_fill(const CircleFillInputs& in, int w, int h) {
  Image out(w, h);
  const Grid grid(w, h);
  const Rgba colour{Color::byte(in.fill_color.r), Color::byte(in.fill_color.g), Color::byte(in.fill_color.b), 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba p = colour;
      p.a = Color::byte(static_cast<float>(in.fill_color.a * grid.inside(x, y, in.circle_center, in.radius)));
      out.set_pixel(x, y, p);
    }
  return out;
}

Image frame_half(const Image& frame, const FrameHalfInputs& in, int w, int h) {
  Image out = stretched(frame, w, h);
  const Grid grid(w, h);
  const double keep_bottom = std::clamp(in.keep_bottom, 0.0, 1.0);
  for (int y = 0; y < h; ++y) {
    // The front half fades in across the softened split; the back half reaches under all of
    // the fade, so the two together never thin the ring there.
    const double below = below_split(grid.v(y), in.split_y, in.split_softness);
    const double back = grid.v(y) < in.split_y + std::max(0.0, in.split_softness) ? 1.0 : 0.0;
    const double kept = keep_bottom * below + (1 - keep_bottom) * back;
    for (int x = 0; x < w; ++x) {
      const double ring = grid.inside(x, y, in.circle_center, in.outer_radius) *
                          (1 - grid.inside(x, y, in.circle_center, in.inner_radius));
      scale_alpha(out, x, y, ring * kept);
    }
  }
  return out;
}

Image portrait_popout(const Image& sheet, const PortraitPopoutInputs& in, int w, int h) {
  Image out(w, h);
  const double scale = std::clamp(in.person_scale, 0.0, 8.0);
  const PixelSize figure_px = figure_size(in, w, h);
  if (figure_px.w < 1 || figure_px.h < 1) return out;
  const Image figure = resized_part(sheet, in.atlas_uv_rect, figure_px.w, figure_px.h);
  if (figure.empty()) return out;
  const Vec2 centre = in.circle_center + in.person_offset;
  const int fx = static_cast<int>(std::lround((centre.x - scale / 2) * w));
  const int fy = static_cast<int>(std::lround((centre.y - scale / 2) * h));
  out.draw_over(figure, fx, fy);

  const Grid grid(w, h);
  const double cut = in.outer_radius + POPOUT_CUT_BEYOND;
  for (int y = 0; y < h; ++y) {
    const double below = below_split(grid.v(y), in.split_y, in.split_softness);
    for (int x = 0; x < w; ++x) scale_alpha(out, x, y, 1 - below + below * grid.inside(x, y, in.circle_center, cut));
  }
  return out;
}

namespace {

struct CacheEntry {
  Material material;
  std::weak_ptr<Texture> source;
  const Texture* source_ptr;
  int w, h;
  TexturePtr result;
};

std::size_t bytes_of(const CacheEntry& e) { return static_cast<std::size_t>(e.w) * e.h * 4; }

// Most recently used first, within a budget that holds the figures of a list of a hundred at
// its largest portraits, with the two frame layers each size shares.
std::list<CacheEntry>& cache() {
  static std::list<CacheEntry> entries;
  return entries;
}
std::size_t cached_bytes = 0;
constexpr std::size_t kCacheBudget = 40u << 20;

bool same_source(const CacheEntry& e, const TexturePtr& source) {
  return e.source_ptr == source.get();  // entries of a picture that is gone were dropped first
}

// What was shaded from a picture that is gone can never be asked for again, and a spent
// result can no longer be drawn.
bool unusable(const CacheEntry& e) {
  return (e.source_ptr != nullptr && e.source.expired()) || e.result->spent();
}

void erase(std::list<CacheEntry>::iterator it) {
  cached_bytes -= bytes_of(*it);
  cache().erase(it);
}

Image apply(const Material& material, const Image* source, int w, int h) {
  if (const auto* fill = std::get_if<CircleFillInputs>(&material)) return circle_fill(*fill, w, h);
  if (const auto* half = std::get_if<FrameHalfInputs>(&material)) return frame_half(*source, *half, w, h);
  return portrait_popout(*source, std::get<PortraitPopoutInputs>(material), w, h);
}

}  // namespace

TexturePtr shaded(const Material& material, const TexturePtr& source, int w, int h) {
  w = std::min(w, kMaxSide);
  h = std::min(h, kMaxSide);
  const bool needs_source = !std::holds_alternative<CircleFillInputs>(material);
  if (w < 1 || h < 1 || (needs_source && (!source || source->image().empty()))) return nullptr;
  auto& entries = cache();
  for (auto it = entries.begin(); it != entries.end();) {
    if (unusable(*it)) {
      erase(it++);
      continue;
    }
    if (it->w == w && it->h == h && same_source(*it, source) && it->material == material) {
      entries.splice(entries.begin(), entries, it);
      return it->result;
    }
    ++it;
  }
  TexturePtr result = Texture::create(apply(material, needs_source ? &source->image() : nullptr, w, h));
  entries.push_front({material, source, source.get(), w, h, result});
  cached_bytes += bytes_of(entries.front());
  while (entries.size() > 1 && cached_bytes > kCacheBudget) erase(std::prev(entries.end()));
  return result;
}

void clear_shaded_cache() {
  cache().clear();
  cached_bytes = 0;
}

std::size_t shaded_cache_bytes() { return cached_bytes; }

}  // namespace kh::portrait
