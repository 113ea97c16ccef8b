#include "engine/nine_patch.hpp"

namespace kh {

NinePatch::NinePatch() { set_mouse_filter(MouseFilter::Ignore); }

NinePatch::NinePatch(TexturePtr texture, Margins margins) : NinePatch() {
  texture_ = std::move(texture);
  margins_ = margins;
}

void NinePatch::set_texture(TexturePtr texture) {
  assign(texture_, texture);
}

void NinePatch::set_margins(const Margins& margins) {
  margins_ = margins;
  queue_redraw();
}

void NinePatch::set_region(std::optional<PixelRect> region) {
  assign(region_, region);
}

void NinePatch::draw(Painter& painter) {
  if (!texture_ || texture_->image().empty()) return;
  std::optional<Rect> source;
  if (region_) {
    const PixelRect part = region_->intersected(texture_->image().bounds());
    if (part.empty()) return;
    source = Rect(part.x, part.y, part.w, part.h);
  }
  painter.draw_nine_patch(texture_->gpu(painter.sdl()).sdl(), Rect({0, 0}, size()), margins_, margins_,
                          Color::white(), source);
}

}  // namespace kh
