/*
 * Fills the control's own rectangle with one colour, redrawing when that colour really changes.
 */
#include "engine/color_rect.hpp"

#include "engine/painter.hpp"

namespace kh {

void ColorRect::set_color(Color c) {
  if (color_ == c) return;
  color_ = c;
  queue_redraw();
}

void ColorRect::draw(Painter& painter) { painter.fill_rect({{0, 0}, size()}, color_); }

}  // namespace kh
