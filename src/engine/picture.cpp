#include "engine/picture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/resize_cache.hpp"

namespace kh {

std::optional<Picture::Placement> Picture::placement() const {
  const std::optional<PixelRect> part = shown_part();
  if (!part || size().x <= 0 || size().y <= 0) return std::nullopt;
  const Rect source(part->x, part->y, part->w, part->h);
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
  const std::optional<Placement> place = placement();
  if (!place || draw_prescaled(painter, *place)) return;
  painter.draw_texture(texture()->gpu(painter.sdl()), place->dest, Color::white(), place->source);
}

namespace {

bool software_renderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

int whole(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// On the software renderer a scaled copy is by far the costliest blit, so a picture shown at
// another size than its own pixels is resized once and then drawn one to one. It waits for the
// second draw at the same size, so a size that is being animated is not resized every frame;
// a copy made before, by this picture or another, is drawn from the first. The copy is only
// ever drawn, so only the renderer keeps its pixels.
bool Picture::draw_prescaled(Painter& painter, const Placement& place) {
  const Transform2D& xf = painter.transform();
  if (!xf.axis_aligned() || xf.a <= 0 || xf.d <= 0 || !software_renderer(painter.sdl())) return false;
  const Rect window = xf.bounds_of(place.dest);
  const int x = whole(window.x), y = whole(window.y), w = whole(window.w), h = whole(window.h);
  const PixelRect part{whole(place.source.x), whole(place.source.y), whole(place.source.w), whole(place.source.h)};
  if (w <= 0 || h <= 0 || (w == part.w && h == part.h)) return false;
  Prescaled& cut = prescaled_;
  if (cut.source != texture() || cut.part != part || cut.width != w || cut.height != h ||
      (cut.texture && cut.texture->spent())) {
    cut = {texture(), part, w, h, ResizeCache::shared().find(texture(), part, w, h, ResizeFilter::Linear)};
    if (!cut.texture) return false;
  }
  if (!cut.texture) cut.texture = ResizeCache::shared().get(texture(), part, w, h, ResizeFilter::Linear);
  const Transform2D back = xf.inverse();
  const Vec2 top_left = back.apply({double(x), double(y)});
  const Vec2 bottom_right = back.apply({double(x + w), double(y + h)});
  painter.draw_texture(cut.texture->drawn_only(painter.sdl()), Rect(top_left, bottom_right - top_left));
  return true;
}

}  // namespace kh
