#pragma once
// The generators paint in floating point: a Mask is one channel of coverage (0..1), a Canvas
// is straight-alpha RGBA. Masks are painted onto canvases in a colour, which is how every ink
// stroke, wash and seal reaches a picture.
#include <cstdint>
#include <string>
#include <vector>

namespace kh::art {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// 0xRRGGBB as a colour.
constexpr Rgb hex(uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}
Rgb mix(Rgb a, Rgb b, float t);
Rgb scaled(Rgb c, float f);

class Mask {
 public:
  Mask(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  float get(int x, int y) const { return inside(x, y) ? a_[index(x, y)] : 0.0f; }
  float& at(int x, int y) { return a_[index(x, y)]; }
  // Keeps the larger coverage, so overlapping stamps of one stroke never darken each other.
  void raise(int x, int y, float v);
  void add(int x, int y, float v);
  void multiply(float f);
  // Approximate Gaussian: three box passes of the radius each way.
  void blur(int radius);
  // Adds another mask (clamped), placed at (ox, oy).
  void merge(const Mask& other, int ox = 0, int oy = 0);

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }
  int w_, h_;
  std::vector<float> a_;
};

enum class Blend {
  over,      // ordinary painting, for pictures on a transparent ground
  multiply,  // ink and wash on paper: darkens towards the colour, never lightens
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {}, float alpha = 0.0f);
  int width() const { return w_; }
  int height() const { return h_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  Rgb color(int x, int y) const;
  float alpha(int x, int y) const;
  void set(int x, int y, Rgb c, float a);
  void blend(int x, int y, Rgb c, float a, Blend mode = Blend::over);
  void paint(const Mask& m, Rgb c, float opacity = 1.0f, Blend mode = Blend::over, int ox = 0,
             int oy = 0);
  // Takes alpha away where the mask covers (holes, worn edges).
  void erase(const Mask& m, float amount = 1.0f, int ox = 0, int oy = 0);
  // Draws another canvas over this one at (ox, oy), scaled by opacity.
  void draw(const Canvas& other, int ox = 0, int oy = 0, float opacity = 1.0f);

  // Writes an 8-bit PNG (dithered), with or without its alpha channel; false on failure.
  bool save_png(const std::string& path, bool with_alpha) const;

 private:
  size_t index(int x, int y) const { return (static_cast<size_t>(y) * w_ + x) * 4; }
  int w_, h_;
  std::vector<float> px_;
};

}  // namespace kh::art
