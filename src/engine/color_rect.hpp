#pragma once
// A rectangle of one colour over the whole control. It is decoration: it takes no presses
// unless its mouse filter is set.
#include "engine/control.hpp"

namespace kh {

class ColorRect : public Control {
 public:
  ColorRect() { set_mouse_filter(MouseFilter::Ignore); }
  explicit ColorRect(Color color) : ColorRect() { color_ = color; }

  Color color() const { return color_; }
  void set_color(Color c);

 protected:
  void draw(Painter& painter) override;

 private:
  Color color_ = Color::white();
};

}  // namespace kh
