#include "engine/texture_cache.hpp"

namespace kh {

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

TexturePtr TextureCache::load(const std::string& path, std::string* error) {
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
  std::optional<Image> image = Image::load(path, error);
  if (!image) return nullptr;
  return pictures_[path] = Texture::create(std::move(*image));
}

TexturePtr TextureCache::load_svg(const std::string& path, int width, int height, std::string* error) {
  const auto key = std::make_tuple(path, width, height);
  if (auto it = svgs_.find(key); it != svgs_.end()) return it->second;
  std::optional<Image> image = Image::load_svg(path, width, height, error);
  if (!image) return nullptr;
  return svgs_[key] = Texture::create(std::move(*image));
}

void TextureCache::clear() {
  pictures_.clear();
  svgs_.clear();
}

}  // namespace kh
