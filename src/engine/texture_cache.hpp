#pragma once
// Pictures loaded from files, decoded once per path and kept for the run (SVG files at their
// own size, or rasterised at a requested size, once per size).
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

 private:
  std::map<std::string, TexturePtr> pictures_;
  std::map<std::tuple<std::string, int, int>, TexturePtr> svgs_;
};

}  // namespace kh
