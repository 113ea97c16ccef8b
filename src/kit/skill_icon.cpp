/*
 * Cuts a square around an icon's visible part and has the shared resize cache scale it to the
 * slot.
 */
#include "kit/skill_icon.hpp"

#include <algorithm>

#include "engine/resize_cache.hpp"
#include "kit/preview_config.hpp"

namespace kh {

namespace {

TexturePtr& placeholder() {
  static TexturePtr picture;
  return picture;
}

TexturePtr load_placeholder() {
  // Only a successful load is kept; after a failure the next call tries again.
  if (!placeholder()) placeholder() = PreviewConfig::texture(SkillIcon::PLACEHOLDER_PATH);
  return placeholder();
}

}  // namespace

bool SkillIcon::exists(std::string_view icon_path) { return !icon_path.empty(); }

// The side is the longer visible side, limited to the picture's shorter one. In a 100 × 80 picture
// with 90 × 20 visible at (5, 50), the side is 80 and the centre (50, 60); clamping moves y from
// 20 to 0, giving the cut (10, 0, 80, 80).
PixelRect SkillIcon::square_cut(const Image& image) {
  const int w = image.width(), h = image.height();
  const PixelRect visible = image.visible_bounds(VISIBLE_ALPHA).value_or(image.bounds());
  const int side = std::min(std::max(visible.w, visible.h), std::min(w, h));
  const int cx = visible.x + visible.w / 2;
  const int cy = visible.y + visible.h / 2;
  const int x = std::clamp(cx - side / 2, 0, w - side);
  const int y = std::clamp(cy - side / 2, 0, h - side);
  return {x, y, side, side};
}

TexturePtr SkillIcon::fitted(std::string_view icon_path, int px) {
  TexturePtr source = icon_path.empty() ? nullptr : PreviewConfig::texture(icon_path);
  if (!source) source = load_placeholder();
  if (!source) return nullptr;
  const Image& pixels = source->image();
  if (pixels.empty()) return source;
  const int out = std::max(2, px);
  return ResizeCache::shared().get(source, square_cut(pixels), out, out, ResizeFilter::Lanczos);
}

void SkillIcon::reset() { placeholder().reset(); }

}  // namespace kh
