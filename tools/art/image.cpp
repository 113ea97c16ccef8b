/*
 * Holds the pixel storage that the painting code shares. Shapes are gathered in a Mask, then paint
 * sends each covered pixel through blend, which does the compositing and skips pixels off the
 * canvas. Colours stay unclamped floats until save_png rounds them to bytes. Mask::at,
 * Canvas::color and Canvas::alpha do not check bounds, so their callers must.
 */
#include "art/image.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "art/noise.hpp"

namespace kh::art {

Rgb mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(Rgb c, float f) { return {c.r * f, c.g * f, c.b * f}; }

// A size below 1 becomes 1, so there is always a pixel to index. The buffer size reads w_ and h_,
// which must therefore stay declared before a_.
Mask::Mask(int width, int height)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), a_(static_cast<size_t>(w_) * h_, 0.0f) {}

void Mask::raise(int x, int y, float v) {
  if (!inside(x, y)) return;
  float& a = a_[index(x, y)];
  // 0.6 followed by 0.4 stays 0.6 here, while add would give 1.
  a = std::max(a, std::min(v, 1.0f));
}

void Mask::add(int x, int y, float v) {
  if (!inside(x, y)) return;
  float& a = a_[index(x, y)];
  a = std::clamp(a + v, 0.0f, 1.0f);
}

void Mask::multiply(float f) {
  for (float& a : a_) a = std::clamp(a * f, 0.0f, 1.0f);
}

namespace {

// One box pass along rows (stride 1) or columns (stride w), with edge values held.
void box_pass(std::vector<float>& v, int count, int length, int stride, int step, int radius) {
  // The line is copied first because results overwrite v while the running sum still needs the old
  // values.
  std::vector<float> line(length);
  const float inv = 1.0f / (2 * radius + 1);
  for (int c = 0; c < count; ++c) {
    const size_t base = static_cast<size_t>(c) * step;
    for (int i = 0; i < length; ++i) line[i] = v[base + static_cast<size_t>(i) * stride];
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += line[std::clamp(i, 0, length - 1)];
    for (int i = 0; i < length; ++i) {
      v[base + static_cast<size_t>(i) * stride] = sum * inv;
      sum += line[std::min(i + radius + 1, length - 1)] - line[std::max(i - radius, 0)];
    }
  }
}

}  // namespace

void Mask::blur(int radius) {
  if (radius <= 0) return;
  for (int pass = 0; pass < 3; ++pass) {
    // Rows are w_ samples side by side, with w_ between line starts; for columns the two strides
    // swap. After three passes a value has spread up to three radii.
    box_pass(a_, h_, w_, 1, w_, radius);
    box_pass(a_, w_, h_, w_, 1, radius);
  }
}

void Mask::merge(const Mask& other, int ox, int oy) {
  for (int y = 0; y < other.height(); ++y)
    for (int x = 0; x < other.width(); ++x) {
      const float v = other.get(x, y);
      if (v > 0) add(x + ox, y + oy, v);
    }
}

Canvas::Canvas(int width, int height, Rgb fill, float alpha)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(static_cast<size_t>(w_) * h_ * 4) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    px_[i] = fill.r;
    px_[i + 1] = fill.g;
    px_[i + 2] = fill.b;
    px_[i + 3] = alpha;
  }
}

Rgb Canvas::color(int x, int y) const {
  const size_t i = index(x, y);
  return {px_[i], px_[i + 1], px_[i + 2]};
}

float Canvas::alpha(int x, int y) const { return px_[index(x, y) + 3]; }

void Canvas::set(int x, int y, Rgb c, float a) {
  if (!inside(x, y)) return;
  const size_t i = index(x, y);
  px_[i] = c.r;
  px_[i + 1] = c.g;
  px_[i + 2] = c.b;
  px_[i + 3] = a;
}

void Canvas::blend(int x, int y, Rgb c, float a, Blend mode) {
  if (!inside(x, y) || a <= 0.0f) return;
  a = std::min(a, 1.0f);
  const size_t i = index(x, y);
  float* p = &px_[i];
  // Each channel is scaled by a factor between 1 and the colour: 0.8 under ink of 0.2 at half
  // strength becomes 0.8 * 0.6 = 0.48. A channel that is already 0 stays 0.
  if (mode == Blend::multiply) {
    p[0] *= 1.0f - a + a * c.r;
    p[1] *= 1.0f - a + a * c.g;
    p[2] *= 1.0f - a + a * c.b;
    p[3] = a + p[3] * (1.0f - a);
    return;
  }
  // With straight alpha each colour is weighted by its own share and divided by the combined
  // alpha. Red 1 at alpha 0.5 under red 0 at 0.5 gives 0.25 / 0.75 = 0.33, and a clear pixel
  // simply takes the new colour.
  const float da = p[3] * (1.0f - a);
  const float out = a + da;
  if (out <= 0.0f) return;
  p[0] = (c.r * a + p[0] * da) / out;
  p[1] = (c.g * a + p[1] * da) / out;
  p[2] = (c.b * a + p[2] * da) / out;
  p[3] = out;
}

void Canvas::paint(const Mask& m, Rgb c, float opacity, Blend mode, int ox, int oy) {
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) {
      const float v = m.get(x, y);
      if (v > 0.0f) blend(x + ox, y + oy, c, v * opacity, mode);
    }
}

void Canvas::erase(const Mask& m, float amount, int ox, int oy) {
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) {
      if (!inside(x + ox, y + oy)) continue;
      float& a = px_[index(x + ox, y + oy) + 3];
      // Only alpha changes; the colour stays stored beneath.
      a *= 1.0f - std::clamp(m.get(x, y) * amount, 0.0f, 1.0f);
    }
}

void Canvas::draw(const Canvas& other, int ox, int oy, float opacity) {
  for (int y = 0; y < other.height(); ++y)
    for (int x = 0; x < other.width(); ++x)
      blend(x + ox, y + oy, other.color(x, y), other.alpha(x, y) * opacity);
}

bool Canvas::save_png(const std::string& path, bool with_alpha) const {
  const int channels = with_alpha ? 4 : 3;
  std::vector<uint8_t> bytes(static_cast<size_t>(w_) * h_ * channels);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const size_t i = index(x, y), o = (static_cast<size_t>(y) * w_ + x) * channels;
      // Half a step of dither keeps the long soft washes free of bands.
      const float d = lattice(x, y, 977) - 0.5f;
      for (int c = 0; c < channels; ++c) {
        // The three colours share one offset, so dither shifts brightness and not hue. A value of
        // 100.25 becomes 101 about a quarter of the time, while whole values stay put. Alpha gets
        // none, as noise there would speckle soft edges.
        const float v = std::clamp(px_[i + c], 0.0f, 1.0f) * 255.0f + (c < 3 ? d : 0.0f);
        // Dither can round 0 down to -1, which would wrap to 255 without this clamp.
        bytes[o + c] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
    }
  // libpng's own writer with fast compression: several times quicker than a general encoder
  // on the grain of rice paper, which no compression shrinks much anyway.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w_);
  image.height = static_cast<png_uint_32>(h_);
  image.format = with_alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // A row stride of 0 tells libpng that the rows are packed tightly, which is how bytes was
  // filled.
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace kh::art
