#pragma once
// The design canvas: every screen lays out on 1080 × 1920 units, shown scaled by
// min(width / 1080, height / 1920) and centred in the window, so the whole canvas is always
// visible; the bands left over show what lies behind it.
#include <algorithm>
#include <optional>

#include "engine/geometry.hpp"

namespace kh {

inline constexpr Vec2 kDesignSize{1080, 1920};

struct CanvasFit {
  double scale = 1;
  Vec2 offset;  // top-left corner of the canvas in the area's units
};

// The fit of a canvas of `design` units into an area; nothing for an empty area (a minimised
// window), which callers skip.
inline std::optional<CanvasFit> fit_canvas(Vec2 area, Vec2 design = kDesignSize) {
  if (area.x <= 0 || area.y <= 0 || design.x <= 0 || design.y <= 0) return std::nullopt;
  double scale = std::min(area.x / design.x, area.y / design.y);
  return CanvasFit{scale, {(area.x - design.x * scale) / 2, (area.y - design.y * scale) / 2}};
}

}  // namespace kh
