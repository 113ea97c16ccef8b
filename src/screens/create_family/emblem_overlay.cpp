/*
 * Grows the strokes of a picture and keeps the result for later calls. Path, thickness and scale
 * form the key into a static map that lives as long as the program. On a miss the source texture
 * is loaded, the thickness becomes a radius in source pixels, and the pixel pass builds a new
 * image without touching the source.
 */
#include "screens/create_family/emblem_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "kit/preview_config.hpp"

namespace kh {

Image thicken_alpha(const Image& picture, double radius_px) {
  if (radius_px <= 0 || picture.empty()) return picture;
  struct Tap {
    int dx, dy;
    double weight;
  };
  std::vector<Tap> taps;
  const int reach = static_cast<int>(std::ceil(radius_px));
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      // With a radius of 1.5, a neighbour at distance 1 weighs 1, a diagonal one at 1.41 weighs
      // 0.59 and one at 2 weighs 0.
      double weight = std::clamp(radius_px + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
      if (weight > 0) taps.push_back({dx, dy, weight});
    }
  Image out(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      Rgba best = picture.pixel(x, y);
      double best_alpha = best.a;
      for (const Tap& tap : taps) {
        Rgba near = picture.pixel(x + tap.dx, y + tap.dy);
        double alpha = near.a * tap.weight;
        if (alpha > best_alpha) {
          best_alpha = alpha;
          best = near;
        }
      }
      best.a = static_cast<std::uint8_t>(std::lround(best_alpha));
      out.set_pixel(x, y, best);
    }
  return out;
}

TexturePtr emblem_overlay_thicken(std::string_view path, double thickness, double uv_per_px) {
  static std::map<std::tuple<std::string, double, double>, TexturePtr> made;
  auto key = std::make_tuple(std::string(path), thickness, uv_per_px);
  if (auto it = made.find(key); it != made.end()) return it->second;
  TexturePtr source = PreviewConfig::texture(path);
  if (!source) return nullptr;  // tried again next time: the picture may appear
  // A thickness of 0.9 at 0.005 per design pixel on a picture 400 wide gives 1.8 pixels.
  const double radius_px = thickness * uv_per_px * source->width();
  TexturePtr thick = Texture::create(thicken_alpha(source->image(), radius_px));
  made.emplace(std::move(key), thick);
  return thick;
}

}  // namespace kh
