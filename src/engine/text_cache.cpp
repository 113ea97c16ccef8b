/*
 * Looks rendered text up by a key made of style, scale and text, and on a miss rasterises it and
 * stores it as a texture. The list holds the entries in order of use and the index points into it,
 * so both change together, with bytes_ as the running sum of entry sizes.
 */
#include "engine/text_cache.hpp"

#include <cmath>

namespace kh {

TextCache& TextCache::shared() {
  static TextCache cache;
  return cache;
}

// The scale counts in thousandths: 1.0004 and 1.0 both give 1000 and share the entry rendered
// first.
std::string TextCache::key_of(const TextStyle& style, std::string_view text, double scale) {
  std::string key = style.key();
  key += '\x1f';
  key += std::to_string(std::lround(scale * 1000));
  key += '\x1f';
  key += text;
  return key;
}

std::shared_ptr<const RenderedText> TextCache::get(const TextStyle& style, std::string_view text,
                                                   double scale) {
  std::string key = key_of(style, text, scale);
  if (auto found = find(key)) return found;
  return add(std::move(key), style, scale, layout_text(style, text));
}

std::shared_ptr<const RenderedText> TextCache::get(const TextStyle& style, std::string_view text,
                                                   double scale, const TextLayout& layout) {
  std::string key = key_of(style, text, scale);
  if (auto found = find(key)) return found;
  return add(std::move(key), style, scale, layout);
}

std::shared_ptr<const RenderedText> TextCache::find(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing relinks the node without invalidating iterators, so the index stays correct.
  entries_.splice(entries_.begin(), entries_, it->second);
  return it->second->text;
}

std::shared_ptr<const RenderedText> TextCache::add(std::string key, const TextStyle& style, double scale,
                                                   TextLayout layout) {
  auto rendered = std::make_shared<RenderedText>();
  rendered->layout = std::move(layout);
  TextRaster raster = rasterise_text(style, rendered->layout, scale);
  rendered->scale = raster.scale;
  size_t bytes = 0;
  if (const std::optional<PixelRect> ink = raster.image.visible_bounds(0.0)) {
    raster.image.crop(*ink);
    // Ink at pixel 6 with scale 2 and padding 1 gives an offset of 6 / 2 - 1 = 2 design pixels.
    rendered->offset = Vec2{double(ink->x), double(ink->y)} / scale - Vec2{raster.padding, raster.padding};
    // Measured before the image is moved into the texture.
    bytes = static_cast<size_t>(raster.image.pitch()) * raster.image.height();
    rendered->texture = Texture::create(std::move(raster.image));
  }
  // The entry copies the key, which trim() needs to erase the index; only then is it moved.
  entries_.push_front({key, rendered, bytes});
  index_[std::move(key)] = entries_.begin();
  bytes_ += bytes;
  trim();
  return rendered;
}

void TextCache::trim() {
  // The newest entry stays even when it alone exceeds the byte budget.
  while (entries_.size() > 1 && (entries_.size() > max_entries_ || bytes_ > max_bytes_)) {
    bytes_ -= entries_.back().bytes;
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

void TextCache::clear() {
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

void TextCache::set_budget(size_t max_entries, size_t max_bytes) {
  max_entries_ = max_entries;
  max_bytes_ = max_bytes;
  trim();
}

}  // namespace kh
