#pragma once
// A nine-patch picture: the corners of the texture keep their size, its edges and centre
// stretch to fill the control. The margins are in texture pixels and the same in control
// units. Takes no presses unless told to.
#include <optional>

#include "engine/control.hpp"
#include "engine/painter.hpp"
#include "engine/texture.hpp"

namespace kh {

class NinePatch : public Control {
 public:
  NinePatch();
  NinePatch(TexturePtr texture, Margins margins);

  const TexturePtr& texture() const { return texture_; }
  void set_texture(TexturePtr texture);
  const Margins& margins() const { return margins_; }
  void set_margins(const Margins& margins);
  void set_margins(double all) { set_margins(Margins{all, all, all, all}); }
  // The part of the texture to use, in texture pixels; nullopt: all of it.
  const std::optional<PixelRect>& region() const { return region_; }
  void set_region(std::optional<PixelRect> region);

 protected:
  void draw(Painter& painter) override;

 private:
  TexturePtr texture_;
  Margins margins_;
  std::optional<PixelRect> region_;
};

}  // namespace kh
