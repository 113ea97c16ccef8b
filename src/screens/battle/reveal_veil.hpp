#pragma once
// The dark veil that opens from the centre when a battle starts: shade with an opacity of
// smoothstep(radius, radius + softness, d), d being twice the distance from the centre in the
// veil's own unit coordinates (1 at the middle of each edge). The veil is worked out for the
// window pixels it covers. Its distance field is kept for its size, so each frame only maps
// the new radius to opacity; the clear, soft and opaque runs are found from the ellipse. On
// the software renderer it is blended straight into the frame row by row (the opaque runs
// filled, the clear run skipped, the soft runs at the rule's opacity pixel by pixel), which
// costs far less there than blending a picture. Elsewhere the runs of each band of rows are
// filled and drawn one to one from a texture.
#include <algorithm>
#include <cmath>
#include <cstdint>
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
  static constexpr int BAND_ROWS = 32;  // window rows drawn together through the renderer
  static constexpr Color SHADE = Color::rgb(0x1c1714);

  RevealVeil();

  double radius() const { return radius_; }
  void set_radius(double radius);

 protected:
  void draw(Painter& painter) override;

 private:
  // Where a band's clear run and its soft runs lie: columns [soft_from, clear_from) and
  // [clear_to, soft_to) are soft, the clear run between them (empty when clear_from ==
  // clear_to), and the columns outside [soft_from, soft_to) opaque.
  struct Runs {
    int soft_from, clear_from, clear_to, soft_to;
  };
  void fit_to_pixels(int width, int height);
  void map_radius_to_opacity();
  Runs runs_of_band(int top, int rows) const;
  // The veil blended into the output in place, `left` and `top` being its first window pixel.
  void blend_rows(const InPlaceBlend& blend, int left, int top) const;
  // The veil drawn through the renderer, band by band.
  void draw_bands(Painter& painter, const std::vector<Runs>& bands);
  double radius_ = -SOFTNESS;
  int w_ = 0, h_ = 0;                           // window pixels covered
  std::vector<std::uint16_t> distance_;         // d at each pixel's centre, in steps of 1 / DISTANCE_STEPS
  std::vector<std::uint8_t> opacity_at_;        // the rule's opacity (0–255) at each step of d
  GpuTexture gpu_;                              // where the output is not blended in place
};

}  // namespace kh
