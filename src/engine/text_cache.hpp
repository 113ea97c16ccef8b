#pragma once
// Rendered text kept as textures, one per (font, size, colours, outline, alignment, spacing,
// wrap width, text, scale), so a label is rasterised once and not every frame. The least
// recently used entries go when the cache grows past its budget; a label that still holds an
// entry keeps it alive.
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/geometry.hpp"
#include "engine/text.hpp"
#include "engine/texture.hpp"

namespace kh {

struct RenderedText {
  TextLayout layout;
  // The drawn pixels, cut to the ink (so blank margins cost nothing to draw); empty for text
  // that draws nothing.
  TexturePtr texture;
  double scale = 1;  // texture pixels per design pixel
  Vec2 offset;       // of the texture's top-left corner from the text block's, in design pixels
};

class TextCache {
 public:
  static TextCache& shared();

  std::shared_ptr<const RenderedText> get(const TextStyle& style, std::string_view text, double scale);
  // The same, for a caller that already laid the text out with this style.
  std::shared_ptr<const RenderedText> get(const TextStyle& style, std::string_view text, double scale,
                                          const TextLayout& layout);

  void clear();
  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }  // of the rendered pictures kept
  void set_budget(size_t max_entries, size_t max_bytes);

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<const RenderedText> text;
    size_t bytes = 0;
  };
  static std::string key_of(const TextStyle& style, std::string_view text, double scale);
  std::shared_ptr<const RenderedText> find(const std::string& key);
  std::shared_ptr<const RenderedText> add(std::string key, const TextStyle& style, double scale,
                                          TextLayout layout);
  void trim();

  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  size_t bytes_ = 0;
  size_t max_entries_ = 4096;
  size_t max_bytes_ = 256u << 20;
};

}  // namespace kh
