#include "engine/picture.hpp"

#include <algorithm>

namespace kh {

Picture::Picture() { set_mouse_filter(MouseFilter::Ignore); }

Picture::Picture(TexturePtr texture, StretchMode mode) : Picture() {
  texture_ = std::move(texture);
  stretch_ = mode;
}

void Picture::set_texture(TexturePtr texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  queue_redraw();
}

void Picture::set_stretch(StretchMode mode) {
  if (mode == stretch_) return;
  stretch_ = mode;
  queue_redraw();
}

void Picture::set_region(std::optional<PixelRect> region) {
  if (region == region_) return;
  region_ = region;
  queue_redraw();
}

std::optional<Picture::Placement> Picture::placement() const {
  if (!texture_ || texture_->image().empty() || size().x <= 0 || size().y <= 0) return std::nullopt;
  const PixelRect part = region_ ? region_->intersected(texture_->image().bounds()) : texture_->image().bounds();
  if (part.empty()) return std::nullopt;
  Rect source(part.x, part.y, part.w, part.h);
  const Rect whole({0, 0}, size());
  switch (stretch_) {
    case StretchMode::Stretch:
      return Placement{whole, source};
    case StretchMode::KeepAspectCentered: {
      const double k = std::min(whole.w / source.w, whole.h / source.h);
      const Vec2 shown = source.size() * k;
      return Placement{Rect((whole.size() - shown) / 2, shown), source};
    }
    case StretchMode::KeepAspectCovered: {
      const double k = std::max(whole.w / source.w, whole.h / source.h);
      const Vec2 kept = whole.size() / k;  // the part of the source that fits
      return Placement{whole, Rect(source.position() + (source.size() - kept) / 2, kept)};
    }
  }
  return std::nullopt;
}

void Picture::draw(Painter& painter) {
  if (auto place = placement()) {
    painter.draw_texture(texture_->gpu(painter.sdl()), place->dest, Color::white(), place->source);
  }
}

}  // namespace kh
