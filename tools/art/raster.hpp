#pragma once
// Shapes and brush strokes drawn into masks, anti-aliased.
#include <cstdint>
#include <vector>

#include "art/image.hpp"

namespace kh::art {

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float f) { return {a.x * f, a.y * f}; }
float length(Vec2 v);
Vec2 rotated(Vec2 v, float radians);
Vec2 polar(float radius, float radians);

using Path = std::vector<Vec2>;

// Even-odd fill of a closed polygon.
void fill_polygon(Mask& m, const Path& points, float value = 1.0f);
void fill_disc(Mask& m, Vec2 centre, float radius, float value = 1.0f);
void fill_ellipse(Mask& m, Vec2 centre, float rx, float ry, float angle = 0.0f, float value = 1.0f);
void stroke_ring(Mask& m, Vec2 centre, float radius, float width, float value = 1.0f);
// A rectangle with rounded corners, axis-aligned.
void fill_round_rect(Mask& m, float x, float y, float w, float h, float radius, float value = 1.0f);
void stroke_round_rect(Mask& m, float x, float y, float w, float h, float radius, float width,
                       float value = 1.0f);

// Catmull-Rom curve through the points, with `steps` points per segment.
Path smooth(const Path& control, int steps = 12);
// Points of an ellipse arc, from a0 to a1 radians.
Path arc(Vec2 centre, float rx, float ry, float a0, float a1, int steps = 48);

// A brush: width along the stroke tapers in and out and breathes with pressure; dryness
// breaks the stroke into bristle streaks, more so as the ink runs out towards its end.
struct Brush {
  float width = 8;
  float dryness = 0;     // 0 wet and solid .. 1 mostly broken
  float taper_in = 0.15f;
  float taper_out = 0.35f;
  float pressure = 0.2f;  // how much the width wanders
  float start_width = 0.35f;  // width at the very start, relative
  float end_width = 0.0f;     // width at the very end, relative
  uint32_t seed = 1;
};
// A brush of that width and dryness, otherwise as the defaults above.
Brush brush(float width, float dryness = 0.0f, uint32_t seed = 1);
void brush_stroke(Mask& m, const Path& path, const Brush& brush, float value = 1.0f);

}  // namespace kh::art
