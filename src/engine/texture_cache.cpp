/*
 * Decodes pictures from files and keeps them in three maps: whole pictures by path, SVGs by path
 * and size, parts by path, fractions and size. A hit renews the entry's stamp from one shared
 * counter; a miss decodes, stores and then trims. Trimming goes by reference count: an entry held
 * outside the cache is stamped again, and the others compete, newest first, for the byte budgets.
 */
#include "engine/texture_cache.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kh {

namespace {

size_t bytes_of(const Texture& picture) { return static_cast<size_t>(picture.image().pitch()) * picture.height(); }

}  // namespace

Image resized_part(const Image& image, const Rect& part, int width, int height) {
  // Edges round to whole pixels, halves away from zero: x 0.25 and w 0.5 of a 101-pixel width give
  // 25.25 and 50.5, so columns 25 to 75. What remains after the cut to the picture is stretched to
  // the full requested size.
  const PixelRect cut = PixelRect{static_cast<int>(std::lround(part.x * image.width())),
                                  static_cast<int>(std::lround(part.y * image.height())),
                                  static_cast<int>(std::lround(part.w * image.width())),
                                  static_cast<int>(std::lround(part.h * image.height()))}
                            .intersected(image.bounds());
  if (cut.empty()) return Image();
  return image.region(cut).resized(width, height);
}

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
  // The local pointer is a second reference, so the trim that follows counts the new picture as
  // held and cannot drop it before it is returned.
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

TexturePtr TextureCache::load_part(const std::string& path, const Rect& part, int width, int height,
                                   std::string* error) {
  if (width < 1 || height < 1) return nullptr;
  const auto key = std::make_tuple(path, part.x, part.y, part.w, part.h, width, height);
  if (auto it = parts_.find(key); it != parts_.end()) {
    it->second.used = ++clock_;
    return it->second.picture;
  }
  // The whole picture is only cut here, so it is decoded for the cut and let go, unless it is
  // kept for its own sake already.
  std::optional<Image> decoded;
  const Image* whole = nullptr;
  if (auto it = pictures_.find(path); it != pictures_.end()) {
    // Borrowed from the map, not copied; it stays good because nothing is stored or trimmed until
    // the cut is made.
    whole = &it->second.picture->image();
  } else if ((decoded = Image::load(path, error))) {
    whole = &*decoded;
  } else {
    return nullptr;
  }
  Image cut = resized_part(*whole, part, width, height);
  if (cut.empty()) {
    if (error) *error = "the part lies outside the picture";
    return nullptr;
  }
  TexturePtr picture = Texture::create(std::move(cut));
  parts_[key] = {picture, ++clock_};
  trim();
  return picture;
}

size_t TextureCache::bytes() const {
  size_t total = 0;
  for (const auto& [path, kept] : pictures_) total += bytes_of(*kept.picture);
  for (const auto& [key, kept] : svgs_) total += bytes_of(*kept.picture);
  for (const auto& [key, kept] : parts_) total += bytes_of(*kept.picture);
  return total;
}

void TextureCache::trim() {
  struct Unused {
    std::uint64_t used;
    const Texture* picture;
    std::function<void()> drop;
  };
  std::vector<Unused> pictures, parts;
  const auto note = [&](auto& map, std::vector<Unused>& unused) {
    for (auto it = map.begin(); it != map.end(); ++it) {
      Kept& kept = it->second;
      if (kept.picture.use_count() > 1) {
        kept.used = ++clock_;  // in use now: once let go, newer than what was let go before
      } else {
        // Erasing from a std::map leaves other iterators valid, so these drops can run later and
        // in any order.
        unused.push_back({kept.used, kept.picture.get(), [&map, it] { map.erase(it); }});
      }
    }
  };
  note(pictures_, pictures);
  note(svgs_, pictures);
  note(parts_, parts);
  // Shared by both calls below, so whole pictures claim the upload budget before parts do.
  size_t uploaded = 0;
  // Newest first: those keep their place, and their renderer copies, the longest.
  const auto keep_newest = [&](std::vector<Unused>& unused, size_t budget) {
    std::sort(unused.begin(), unused.end(), [](const Unused& a, const Unused& b) { return a.used > b.used; });
    size_t kept = 0;
    for (const Unused& picture : unused) {
      const size_t bytes = bytes_of(*picture.picture);
      // The sum also counts what is dropped, so everything older goes too: with a budget of 56 and
      // sizes 30, 20, 10 and 5, the sums 30, 50, 60 and 65 drop the last two.
      if ((kept += bytes) > budget) {
        picture.drop();
      } else if (picture.picture->uploaded() && (uploaded += bytes) > budgets_.uploads) {
        picture.picture->drop_upload();
      }
    }
  };
  keep_newest(pictures, budgets_.pictures);
  keep_newest(parts, budgets_.parts);
}

void TextureCache::clear() {
  pictures_.clear();
  svgs_.clear();
  parts_.clear();
}

}  // namespace kh
