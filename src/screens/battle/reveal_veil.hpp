#pragma once
// The dark veil that opens from the centre when a battle starts: shade with an opacity of
// smoothstep(radius, radius + softness, d), d being twice the distance from the centre in the
// veil's own unit coordinates (1 at the middle of each edge). Each frame has a new radius, so
// the veil is computed afresh at a fraction of its size and drawn stretched smoothly; nothing
// of it is kept between frames but the last picture. Only the soft ring is stretched: the
// software renderer blends a stretched picture through a full-size scratch copy, so the veil
// is drawn in bands, its opaque runs filled flat and its clear runs skipped.
#include <algorithm>
#include <cmath>

#include "engine/control.hpp"
#include "engine/texture.hpp"

namespace kh {

// The veil's drawing rule: its opacity at (u, v) of its unit square, for its radius and the
// width of its soft edge.
inline constexpr auto ENTER_REVEAL_SHADER = [](double radius, double softness, double u, double v) {
  const double d = 2 * std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5));
  const double t = std::clamp((d - radius) / softness, 0.0, 1.0);  // smoothstep(radius, radius + softness, d)
  return t * t * (3 - 2 * t);
};

class RevealVeil final : public Control {
 public:
  static constexpr double SOFTNESS = 0.28;
  static constexpr int REDUCTION = 4;  // one computed pixel for 4 × 4 of the veil
  static constexpr int BAND_ROWS = 8;  // computed rows drawn together
  static constexpr Color SHADE = Color::rgb(0x1c1714);

  RevealVeil();

  double radius() const { return radius_; }
  void set_radius(double radius);

 protected:
  void draw(Painter& painter) override;

 private:
  void recompute();
  void draw_band(Painter& painter, int top, int rows);
  double radius_ = -SOFTNESS;
  TexturePtr picture_;
  Vec2 computed_for_;
  double computed_radius_ = 0;
};

}  // namespace kh
