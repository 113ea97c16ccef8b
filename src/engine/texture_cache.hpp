#pragma once
// Pictures loaded from files, decoded once per path (SVG files at their own size, or
// rasterised at a requested size, once per size). A picture something still holds stays; of
// the pictures nothing holds any more (those of screens left behind), the most recently used
// are kept up to a budget, so going back to a recent screen decodes nothing while the memory
// of the screens long left is given back. A part of a picture can be asked for at the size it
// is drawn (a portrait's figure from its sheet): it is kept at that size, once per size, and
// the whole picture is decoded only for the cut, so neither the cache nor whoever draws the
// part holds more than the part.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/geometry.hpp"
#include "engine/texture.hpp"

namespace kh {

// The part of `image` (in fractions of its width and height, cut to it, whole pixels nearest)
// resized to width × height; empty when the part misses the picture.
Image resized_part(const Image& image, const Rect& part, int width, int height);

class TextureCache {
 public:
  static TextureCache& shared();

  // nullptr when the file is missing or cannot be decoded (then `error`, when given, says why);
  // a failure is not remembered, so a file that appears later loads.
  TexturePtr load(const std::string& path, std::string* error = nullptr);
  TexturePtr load_svg(const std::string& path, int width, int height, std::string* error = nullptr);
  // The part of the picture at `path` (in fractions of its width and height, cut to the
  // picture) resized to width × height; nullptr as for load, or for an empty part or size.
  TexturePtr load_part(const std::string& path, const Rect& part, int width, int height,
                       std::string* error = nullptr);

  void clear();
  size_t size() const { return pictures_.size() + svgs_.size() + parts_.size(); }
  size_t bytes() const;  // of the decoded pixels kept
  // What may stay of the pictures nothing else holds, in bytes of pixels: whole pictures;
  // parts (the figures of lists, cheap to keep and dear to cut again, so apart); and of those
  // kept, their renderer copies. The rest go at the next load, or when trim is called.
  struct Budgets {
    size_t pictures = 56u << 20;  // the pictures of the screens last left behind
    size_t parts = 32u << 20;     // the figures of two lists of a hundred
    size_t uploads = 32u << 20;   // the screen just left comes back without uploading
  };
  void set_unused_budgets(const Budgets& budgets) { budgets_ = budgets; }
  // Drops the least recently used of the pictures nothing else holds until those left fit the
  // budgets; of those that stay, only the most recent keep their renderer copies (a screen
  // just left comes back without an upload).
  void trim();

 private:
  struct Kept {
    TexturePtr picture;
    std::uint64_t used = 0;  // when last asked for, or last seen held
  };

  std::map<std::string, Kept> pictures_;
  std::map<std::tuple<std::string, int, int>, Kept> svgs_;
  std::map<std::tuple<std::string, double, double, double, double, int, int>, Kept> parts_;
  std::uint64_t clock_ = 0;
  Budgets budgets_;
};

}  // namespace kh
