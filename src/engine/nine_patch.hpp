#pragma once
// A nine-patch picture: the corners of the texture keep their size, its edges and centre
// stretch to fill the control. The margins are in texture pixels and the same in control
// units. Takes no presses unless told to.
#include "engine/painter.hpp"
#include "engine/textured_control.hpp"

namespace kh {

class NinePatch : public TexturedControl {
 public:
  NinePatch() = default;
  NinePatch(TexturePtr texture, Margins margins) : TexturedControl(std::move(texture)), margins_(margins) {}

  const Margins& margins() const { return margins_; }
  void set_margins(const Margins& margins);
  void set_margins(double all) { set_margins(Margins{all, all, all, all}); }

 protected:
  void draw(Painter& painter) override;

 private:
  Margins margins_;
};

}  // namespace kh
