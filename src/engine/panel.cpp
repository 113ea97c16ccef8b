/*
 * Draws through whichever style box is held, or nothing when there is none.
 */
#include "engine/panel.hpp"

namespace kh {

void Panel::set_style(std::shared_ptr<const StyleBox> style) {
  style_ = std::move(style);
  queue_redraw();
}

void Panel::draw(Painter& painter) {
  if (style_) style_->draw(painter, {{0, 0}, size()});
}

}  // namespace kh
