/*
 * Computes the pictures the clan home derives from its artwork: the plaque's outline, the action
 * bar's background and the glow around a place. Each maker loads or receives a source texture,
 * builds a key from it and the values that shape the result, and compares that with the one key
 * kept for its kind. A match returns the kept picture; otherwise the source is resized and
 * processed, and result and key replace the old ones. The kept pictures live in one static object
 * shared by all callers. The glow's tuning and the measuring of a picture's opaque part are also
 * done here, without keeping anything.
 */
#include "screens/cultivation_home/home_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "engine/silhouette.hpp"
#include "kit/layout.hpp"
#include "kit/preview_config.hpp"
#include "kit/tune_files.hpp"

namespace kh::cultivation_home {

namespace {

Rgba to_rgba(Color c) { return {Color::byte(c.r), Color::byte(c.g), Color::byte(c.b), Color::byte(c.a)}; }

// A draw length as whole working pixels: rounded, at least 1.
int working_length(double v) { return static_cast<int>(std::max(std::lround(v), 1L)); }

// Reals of the glow's key, to four decimals.
long key_real(double v) { return std::lround(v * 10000); }

// What each kept picture was computed from, and the result. The source picture is part of
// every key, so a picture reloaded from a changed file computes afresh.
struct StrokeKey {
  TexturePtr source;
  int w = 0, h = 0, radius = 0;
  Rgba color;
  friend bool operator==(const StrokeKey&, const StrokeKey&) = default;
};
struct BarKey {
  TexturePtr source;
  int height = 0;
  friend bool operator==(const BarKey&, const BarKey&) = default;
};
struct GlowKey {
  TexturePtr source;
  int w = 0, h = 0, pad = 0, radius = 0, inward_radius = 0;
  Rgba color;
  // In order: the outer near and far alpha, the inner near and far alpha, and the falloff.
  std::tuple<long, long, long, long, long> reals;
  friend bool operator==(const GlowKey&, const GlowKey&) = default;
};

// Room for a single result. An empty key equals no real key, so the first request always computes;
// callers that alternate between two keys would compute every time.
template <class Key, class Value>
struct Kept {
  std::optional<Key> key;
  Value value{};
};

struct KeptPictures {
  Kept<StrokeKey, TexturePtr> stroke;
  Kept<BarKey, std::pair<TexturePtr, int>> bar;  // the resized bar and its margin
  Kept<GlowKey, TexturePtr> glow;
  PictureWork work;
};

KeptPictures& kept() {
  static KeptPictures pictures;
  return pictures;
}

}  // namespace

GlowParams _load_location_glow_tune() {
  const Json tune = read_tune_file(GLOW_TUNE_FILE);
  GlowParams p;
  p.radius = std::clamp(tune_int(tune, "radius", p.radius), 0, LOC_GLOW_RADIUS_MAX);
  p.inward_radius = std::clamp(tune_int(tune, "inward_radius", p.inward_radius), 0, LOC_GLOW_RADIUS_MAX);
  // A pad beyond the reach of the glow only adds transparent margin, so it is held there too.
  p.pad = std::clamp(tune_int(tune, "pad", p.pad), 0, LOC_GLOW_RADIUS_MAX + 2);
  // The glow needs room for its radius and 2 more pixels: a radius of 10 with a pad of 4 gives a
  // pad of 12. The largest radius still stays within the limit set above.
  p.pad = std::max(p.pad, p.radius + 2);
  // The second name is read only as a fallback for the first. The inner alphas below fall back to
  // the outer ones just read, so these two lines must come first.
  p.out_near_alpha = tune_real(tune, "out_near_alpha", tune_real(tune, "inner_alpha", p.out_near_alpha));
  p.out_far_alpha = tune_real(tune, "out_far_alpha", tune_real(tune, "outer_alpha", p.out_far_alpha));
  p.in_near_alpha = tune_real(tune, "in_near_alpha", p.out_near_alpha);
  p.in_far_alpha = tune_real(tune, "in_far_alpha", p.out_far_alpha);
  p.falloff = tune_real(tune, "falloff", p.falloff);
  return p;
}

Rect _opaque_inset(const TexturePtr& picture, Vec2 draw_size) {
  const Rect whole{0, 0, draw_size.x, draw_size.y};
  if (!picture || picture->image().empty()) return whole;
  // Measured at the drawn size, so the box can be used directly as a layout offset. A missing
  // picture, or one with no pixel opaque enough, counts as opaque all over.
  const Image pixels = picture->image().resized(working_length(draw_size.x), working_length(draw_size.y));
  // Alpha bytes of OPAQUE_ALPHA and up, as a fraction.
  const std::optional<PixelRect> box = pixels.visible_bounds((OPAQUE_ALPHA - 0.5) / 255.0);
  if (!box) return whole;
  return {double(box->x), double(box->y), double(box->w), double(box->h)};
}

TexturePtr _make_silhouette_outer_stroke(const TexturePtr& picture, Vec2 draw_size, int radius, Color color) {
  if (!picture || picture->image().empty()) return nullptr;
  const int w = working_length(draw_size.x), h = working_length(draw_size.y);
  auto& stroke = kept().stroke;
  StrokeKey key{picture, w, h, radius, to_rgba(color)};
  if (stroke.key == key) return stroke.value;
  const Image pixels = picture->image().resized(w, h);
  stroke.value = Texture::create(silhouette_outer_stroke(pixels, radius, key.color, OPAQUE_ALPHA));
  stroke.key = std::move(key);
  ++kept().work.strokes;
  return stroke.value;
}

std::unique_ptr<NinePatch> _make_action_bar_nine(Vec2 draw_size) {
  const TexturePtr picture = PreviewConfig::texture(ACTION_BAR_PATH);
  // An empty patch instead of null, so the caller can add it without a check.
  if (!picture || picture->image().empty()) return std::make_unique<NinePatch>();
  auto& bar = kept().bar;
  // The height alone is enough beside the source, because the width follows from the picture's
  // proportions.
  BarKey key{picture, working_length(draw_size.y)};
  if (bar.key != key) {
    const Image& source = picture->image();
    const double s = draw_size.y / std::max(source.height(), 1);
    const int rw = working_length(source.width() * s), rh = key.height;
    int margin = std::max(static_cast<int>(_even(ACTION_NINE_MARGIN * s)), 4);
    // Keeps the two margins from meeting: at a height of 40 the margin is at most 19, which leaves
    // 2 pixels to stretch. At a height of 1 the limit would be -1, so it is raised to 0.
    margin = std::max(std::min({margin, rh / 2 - 1, rw / 2 - 1}), 0);
    bar.value = {Texture::create(source.resized(rw, rh)), margin};
    bar.key = std::move(key);
    ++kept().work.bars;
  }
  return std::make_unique<NinePatch>(bar.value.first, Margins{double(bar.value.second), double(bar.value.second),
                                                              double(bar.value.second), double(bar.value.second)});
}

TexturePtr _make_plaque_edge_glow(const TexturePtr& picture, Vec2 draw_size, const GlowParams& params) {
  if (!picture || picture->image().empty()) return nullptr;
  // Brought to even lengths first, so a very small plaque can end at 0 and gets no glow.
  const int w = static_cast<int>(_even(draw_size.x)), h = static_cast<int>(_even(draw_size.y));
  if (w <= 0 || h <= 0) return nullptr;
  auto& glow = kept().glow;
  GlowKey key{picture,
              w,
              h,
              params.pad,
              params.radius,
              params.inward_radius,
              to_rgba(params.color),
              {key_real(params.out_near_alpha), key_real(params.out_far_alpha), key_real(params.in_near_alpha),
               key_real(params.in_far_alpha), key_real(params.falloff)}};
  if (glow.key == key) return glow.value;
  EdgeGlowLook look;
  look.pad = params.pad;
  look.outward_radius = params.radius;
  look.inward_radius = params.inward_radius;
  look.color = key.color;
  look.out_near = params.out_near_alpha;
  look.out_far = params.out_far_alpha;
  look.in_near = params.in_near_alpha;
  look.in_far = params.in_far_alpha;
  look.falloff = params.falloff;
  look.min_alpha = SOLID_ALPHA;
  glow.value = Texture::create(silhouette_edge_glow(picture->image().resized(w, h), look));
  glow.key = std::move(key);
  ++kept().work.glows;
  return glow.value;
}

// Counts pictures actually computed; a request answered from a kept picture adds nothing.
PictureWork picture_work() { return kept().work; }

// Drops the three kept pictures and the counters together, so the next requests compute afresh.
void forget_kept_pictures() { kept() = KeptPictures{}; }

}  // namespace kh::cultivation_home
