#pragma once
// A rectangle of one colour over the whole control.
#include "engine/control.hpp"

namespace kh {

class ColorRect : public Control {
 public:
  ColorRect() = default;
  explicit ColorRect(Color color) : color_(color) {}

  Color color() const { return color_; }
  void set_color(Color c);

 protected:
  void draw(Painter& painter) override;

 private:
  Color color_ = Color::white();
};

}  // namespace kh
