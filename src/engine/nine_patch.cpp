/*
 * Draws the shown part of the texture across the whole control, or nothing without one; the same
 * margins serve texture and control.
 */
#include "engine/nine_patch.hpp"

namespace kh {

void NinePatch::set_margins(const Margins& margins) {
  margins_ = margins;
  queue_redraw();
}

void NinePatch::draw(Painter& painter) {
  const std::optional<PixelRect> part = shown_part();
  if (!part) return;
  painter.draw_nine_patch(texture()->gpu(painter.sdl()).sdl(), Rect({0, 0}, size()), margins_, margins_,
                          Color::white(), Rect(part->x, part->y, part->w, part->h));
}

}  // namespace kh
