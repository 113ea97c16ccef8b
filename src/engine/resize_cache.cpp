#include "engine/resize_cache.hpp"

namespace kh {

namespace {

// A copy's pixels, in memory or (once given back) on the renderer.
std::size_t bytes_of(const Texture& texture) { return static_cast<std::size_t>(texture.width()) * texture.height() * 4; }

}  // namespace

ResizeCache& ResizeCache::shared() {
  static ResizeCache cache;
  return cache;
}

// Copies of a picture that is gone can never be asked for again (a new picture at its address
// is another picture), and a spent copy can no longer be drawn: both go at every look-up.
void ResizeCache::drop_unusable() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->source.expired() && !it->copy->spent()) {
      ++it;
      continue;
    }
    bytes_ -= bytes_of(*it->copy);
    it = entries_.erase(it);
  }
}

std::list<ResizeCache::Entry>::iterator ResizeCache::lookup(const TexturePtr& source, const PixelRect& part, int w,
                                                            int h, ResizeFilter filter) {
  drop_unusable();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->source_ptr != source.get() || it->part != part || it->w != w || it->h != h || it->filter != filter)
      continue;
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.begin();
  }
  return entries_.end();
}

TexturePtr ResizeCache::find(const TexturePtr& source, const PixelRect& part, int w, int h, ResizeFilter filter) {
  if (!source) return nullptr;
  const PixelRect cut = part.intersected(source->image().bounds());
  auto it = lookup(source, cut, w, h, filter);
  return it == entries_.end() ? nullptr : it->copy;
}

TexturePtr ResizeCache::get(const TexturePtr& source, const PixelRect& part, int w, int h, ResizeFilter filter) {
  if (!source || w < 1 || h < 1) return nullptr;
  const Image& image = source->image();
  const PixelRect cut = part.intersected(image.bounds());
  if (auto it = lookup(source, cut, w, h, filter); it != entries_.end()) return it->copy;
  const bool whole = cut == image.bounds();
  TexturePtr copy = Texture::create(whole ? image.resized(w, h, filter) : image.region(cut).resized(w, h, filter));
  entries_.push_front({source, source.get(), cut, w, h, filter, copy});
  bytes_ += bytes_of(*copy);
  trim();
  return copy;
}

void ResizeCache::set_budget(std::size_t max_bytes) {
  max_bytes_ = max_bytes;
  trim();
}

// The newest entry always stays, whatever its size.
void ResizeCache::trim() {
  drop_unusable();
  while (entries_.size() > 1 && bytes_ > max_bytes_) {
    bytes_ -= bytes_of(*entries_.back().copy);
    entries_.pop_back();
  }
}

void ResizeCache::clear() {
  entries_.clear();
  bytes_ = 0;
}

}  // namespace kh
