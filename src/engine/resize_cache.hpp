#pragma once
// Resized copies of pictures, made once and shared: a screen entered again, or a widget built
// again, finds the copy made the first time instead of resizing anew. An entry is keyed by its
// source texture (held weakly, so a new picture at a freed one's address is never taken for
// it), the part of it, the size and the filter. The least recently used copies go once their
// pixels pass the budget, and the copies of a picture that is gone go at once; a copy still
// shown stays alive with whoever shows it.
#include <cstddef>
#include <list>

#include "engine/texture.hpp"

namespace kh {

class ResizeCache {
 public:
  static ResizeCache& shared();

  // The part of `source` (cut to its bounds) resized to w × h; nullptr for no source or a size
  // below 1.
  TexturePtr get(const TexturePtr& source, const PixelRect& part, int w, int h, ResizeFilter filter);
  // Only a copy made before, else nullptr.
  TexturePtr find(const TexturePtr& source, const PixelRect& part, int w, int h, ResizeFilter filter);

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }
  void set_budget(std::size_t max_bytes);
  // Drops the copies of pictures that are gone, then the oldest past the budget.
  void trim();
  void clear();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    const Texture* source_ptr = nullptr;
    PixelRect part;
    int w = 0, h = 0;
    ResizeFilter filter = ResizeFilter::Lanczos;
    TexturePtr copy;
  };
  std::list<Entry>::iterator lookup(const TexturePtr& source, const PixelRect& part, int w, int h,
                                    ResizeFilter filter);
  void drop_unusable();

  std::list<Entry> entries_;  // most recently used first
  std::size_t bytes_ = 0;
  std::size_t max_bytes_ = 64u << 20;
};

}  // namespace kh
