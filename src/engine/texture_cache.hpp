#pragma once
// Pictures loaded from files, decoded once per path (SVG files at their own size, or
// rasterised at a requested size, once per size). A picture something still holds stays; of
// the pictures nothing holds any more (those of screens left behind), the most recently used
// are kept up to a budget, so going back to a recent screen decodes nothing while the memory
// of the screens long left is given back.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/texture.hpp"

namespace kh {

class TextureCache {
 public:
  static TextureCache& shared();

  // nullptr when the file is missing or cannot be decoded (then `error`, when given, says why);
  // a failure is not remembered, so a file that appears later loads.
  TexturePtr load(const std::string& path, std::string* error = nullptr);
  TexturePtr load_svg(const std::string& path, int width, int height, std::string* error = nullptr);

  void clear();
  size_t size() const { return pictures_.size() + svgs_.size(); }
  size_t bytes() const;  // of the decoded pixels kept
  // The pixels of pictures nothing else holds that may stay; the rest go at the next load.
  void set_unused_budget(size_t bytes) { unused_budget_ = bytes; }

 private:
  struct Kept {
    TexturePtr picture;
    std::uint64_t used = 0;  // when last asked for
  };
  void trim();

  std::map<std::string, Kept> pictures_;
  std::map<std::tuple<std::string, int, int>, Kept> svgs_;
  std::uint64_t clock_ = 0;
  size_t unused_budget_ = 256u << 20;
};

}  // namespace kh
