#pragma once
// The dark veil that opens from the centre when a battle starts: shade with an opacity of
// smoothstep(radius, radius + softness, d), d being twice the distance from the centre in the
// veil's own unit coordinates (1 at the middle of each edge). The veil is computed at a
// fraction of its size and drawn stretched smoothly. Its distance field is kept for its size,
// so each frame only maps the new radius to opacity, and only inside the soft ring: the
// software renderer blends a stretched picture through a full-size scratch copy, so the veil
// is drawn in bands, its opaque runs filled flat and its clear runs skipped, the runs of each
// band found from the ellipse.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/control.hpp"
#include "engine/image.hpp"
#include "engine/painter.hpp"

namespace kh {

// The veil's drawing rule in its two steps: how far (u, v) of its unit square lies from the
// centre, and the opacity at that distance for its radius and the width of its soft edge.
inline double enter_reveal_distance(double u, double v) {
  return 2 * std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5));
}
inline double enter_reveal_opacity(double radius, double softness, double d) {
  const double t = std::clamp((d - radius) / softness, 0.0, 1.0);  // smoothstep(radius, radius + softness, d)
  return t * t * (3 - 2 * t);
}

// The veil's drawing rule: its opacity at (u, v) of its unit square, for its radius and the
// width of its soft edge.
inline constexpr auto ENTER_REVEAL_SHADER = [](double radius, double softness, double u, double v) {
  return enter_reveal_opacity(radius, softness, enter_reveal_distance(u, v));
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
  enum class Run { Clear, Opaque, Soft };
  void fit_to_size();
  Run run_at(int x, double band_dv_min, double band_dv_max) const;
  void draw_band(Painter& painter, int top, int rows);
  double radius_ = -SOFTNESS;
  Vec2 fitted_for_;
  int w_ = 0, h_ = 0;              // computed pixels
  std::vector<float> distance_;    // d at each computed pixel's centre
  Image shade_;                    // the computed picture: the shade, its opacity per pixel
  GpuTexture gpu_;                 // its copy on the renderer, updated run by run
};

}  // namespace kh
