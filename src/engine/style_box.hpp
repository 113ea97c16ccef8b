#pragma once
// Looks that fill a rectangle: panels and buttons draw one. FlatStyleBox is a fill with a
// border inside the edges and rounded corners; with a radius its edges are antialiased from
// coverage computed on pixels, cached as a small texture drawn as a nine-patch whose straight
// edges and middle are filled with plain colours.
#include <memory>
#include <vector>

#include "engine/color.hpp"
#include "engine/geometry.hpp"
#include "engine/painter.hpp"
#include "engine/texture.hpp"

namespace kh {

class StyleBox {
 public:
  virtual ~StyleBox() = default;
  virtual void draw(Painter& painter, const Rect& rect) const = 0;
  // How far content (a button's text) stays from the edges.
  virtual Margins content_margins() const { return {}; }
};

struct FlatStyle {
  Color fill = Color::transparent();
  Color border = Color::transparent();
  double border_width = 0;   // on all four sides, inside the rectangle
  double corner_radius = 0;  // at all four corners, limited to half the shorter side
  bool antialiased = true;   // only matters with a radius
  friend bool operator==(const FlatStyle&, const FlatStyle&) = default;
};

class FlatStyleBox final : public StyleBox {
 public:
  explicit FlatStyleBox(FlatStyle style = {}) : style_(style) {}
  const FlatStyle& style() const { return style_; }
  void draw(Painter& painter, const Rect& rect) const override;

 private:
  struct Corners {
    SDL_Renderer* renderer = nullptr;
    FlatStyle style;
    double radius_px = -1, border_px = -1;
    GpuTexture texture;
    int extent = 0;  // corner size in texture pixels
    std::vector<Rgba> edge_profile;  // the straight edge, from the outside in
  };
  const Corners& corners_for(Painter& painter, double radius_px, double border_px) const;

  FlatStyle style_;
  mutable Corners cache_;
};

inline std::shared_ptr<const StyleBox> flat_style(const FlatStyle& style) {
  return std::make_shared<FlatStyleBox>(style);
}

// A picture stretched over the whole rectangle, multiplied by a tint, with content margins.
class TextureStyleBox final : public StyleBox {
 public:
  TextureStyleBox(TexturePtr texture, Color tint = Color::white(), Margins content = {})
      : texture_(std::move(texture)), tint_(tint), content_(content) {}
  void draw(Painter& painter, const Rect& rect) const override;
  Margins content_margins() const override { return content_; }
  const TexturePtr& texture() const { return texture_; }
  Color tint() const { return tint_; }

 private:
  TexturePtr texture_;
  Color tint_;
  Margins content_;
};

// Coverage of a rounded box on pixels: w × h RGBA bytes (straight alpha), for the style box
// and for tests of its edges.
std::vector<std::uint8_t> rasterise_rounded_box(int w, int h, double radius, double border, Color fill,
                                                Color border_color, bool antialiased);

}  // namespace kh
