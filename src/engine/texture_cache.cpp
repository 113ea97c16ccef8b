#include "engine/texture_cache.hpp"

#include <algorithm>
#include <functional>
#include <vector>

namespace kh {

namespace {

size_t bytes_of(const Texture& picture) { return static_cast<size_t>(picture.image().pitch()) * picture.height(); }

}  // namespace

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

TexturePtr TextureCache::load(const std::string& path, std::string* error) {
  if (auto it = pictures_.find(path); it != pictures_.end()) {
    it->second.used = ++clock_;
    return it->second.picture;
  }
  std::optional<Image> image = Image::load(path, error);
  if (!image) return nullptr;
  TexturePtr picture = Texture::create(std::move(*image));
  pictures_[path] = {picture, ++clock_};
  trim();
  return picture;
}

TexturePtr TextureCache::load_svg(const std::string& path, int width, int height, std::string* error) {
  const auto key = std::make_tuple(path, width, height);
  if (auto it = svgs_.find(key); it != svgs_.end()) {
    it->second.used = ++clock_;
    return it->second.picture;
  }
  std::optional<Image> image = Image::load_svg(path, width, height, error);
  if (!image) return nullptr;
  TexturePtr picture = Texture::create(std::move(*image));
  svgs_[key] = {picture, ++clock_};
  trim();
  return picture;
}

size_t TextureCache::bytes() const {
  size_t total = 0;
  for (const auto& [path, kept] : pictures_) total += bytes_of(*kept.picture);
  for (const auto& [key, kept] : svgs_) total += bytes_of(*kept.picture);
  return total;
}

// Drops the least recently used of the pictures only the cache holds, until those left fit
// the budget.
void TextureCache::trim() {
  struct Unused {
    std::uint64_t used;
    size_t bytes;
    std::function<void()> drop;
  };
  std::vector<Unused> unused;
  size_t unused_bytes = 0;
  const auto note = [&](auto& map) {
    for (auto it = map.begin(); it != map.end(); ++it) {
      if (it->second.picture.use_count() > 1) continue;
      const size_t bytes = bytes_of(*it->second.picture);
      unused.push_back({it->second.used, bytes, [&map, it] { map.erase(it); }});
      unused_bytes += bytes;
    }
  };
  note(pictures_);
  note(svgs_);
  if (unused_bytes <= unused_budget_) return;
  std::sort(unused.begin(), unused.end(), [](const Unused& a, const Unused& b) { return a.used < b.used; });
  for (const Unused& oldest : unused) {
    if (unused_bytes <= unused_budget_) break;
    unused_bytes -= oldest.bytes;
    oldest.drop();
  }
}

void TextureCache::clear() {
  pictures_.clear();
  svgs_.clear();
}

}  // namespace kh
