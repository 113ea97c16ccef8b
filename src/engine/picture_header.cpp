/*
 * Tells the format from the first 30 bytes and, for most formats, takes the size straight from
 * fixed offsets. A JPEG has to be walked segment by segment, and whatever matches no signature is
 * tried as SVG text. The stream must be seekable: those two cases rewind it before reading on, and
 * it is rewound once more at the end.
 */
#include "engine/picture_header.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kh {

namespace {

// The first byte weighs most: 01 02 gives 258. An unsigned holds up to four bytes.
unsigned big_endian(const unsigned char* p, int n) {
  unsigned v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// The last byte weighs most: 02 01 gives 258.
unsigned little_endian(const unsigned char* p, int n) {
  unsigned v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// A short read counts as failure, so a truncated JPEG gives no size.
bool read_exactly(SDL_RWops* rw, unsigned char* into, size_t n) { return SDL_RWread(rw, into, 1, n) == n; }

// A JPEG's size stands in its frame header, after any number of other segments.
std::optional<PictureSize> jpeg_size(SDL_RWops* rw) {
  constexpr int kMaxSegments = 4096;
  unsigned char byte = 0;
  for (int segment = 0; segment < kMaxSegments; ++segment) {
    // Skips to the next 0xFF; a marker may have any number of these before it, which the second
    // loop passes over.
    do {
      if (!read_exactly(rw, &byte, 1)) return std::nullopt;
    } while (byte != 0xFF);
    do {
      if (!read_exactly(rw, &byte, 1)) return std::nullopt;
    } while (byte == 0xFF);
    const unsigned marker = byte;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length follows
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;           // the picture data, no frame yet
    unsigned char length[2];
    if (!read_exactly(rw, length, 2)) return std::nullopt;
    const unsigned size = big_endian(length, 2);
    // The length counts its own two bytes, so below 2 it is invalid and `size - 2` further down
    // would wrap round.
    if (size < 2) return std::nullopt;
    // C0 to CF are frame headers except C4, C8 and CC, which mark tables or are reserved.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      unsigned char header[5];
      if (size < 7 || !read_exactly(rw, header, 5)) return std::nullopt;
      // One byte of sample precision comes first, then the height, then the width.
      return PictureSize{big_endian(header + 3, 2), big_endian(header + 1, 2)};
    }
    if (SDL_RWseek(rw, size - 2, RW_SEEK_CUR) < 0) return std::nullopt;
  }
  return std::nullopt;
}

// A length of SVG in pixels at 96 per inch, as the rasteriser reads it; 0 when there is none.
double svg_length(std::string_view tag, std::string_view name) {
  const std::string key = std::string(name) + "=";
  for (size_t at = tag.find(key); at != std::string_view::npos; at = tag.find(key, at + 1)) {
    // Passes over longer names that end the same way, such as `stroke-width=` when looking for
    // `width=`.
    if (at == 0 || std::isalnum(static_cast<unsigned char>(tag[at - 1])) || tag[at - 1] == '-') continue;
    const std::string value(tag.substr(at + key.size() + 1, 64));
    char* unit = nullptr;
    const double number = std::strtod(value.c_str(), &unit);
    const std::string_view rest(unit);
    const std::pair<std::string_view, double> units[] = {
        {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}, {"em", 16}, {"ex", 8}};
    // What follows the number picks the factor: 12pt gives 12 * 96 / 72 = 16 pixels.
    for (const auto& [suffix, pixels] : units)
      if (rest.substr(0, suffix.size()) == suffix) return number * pixels;
    // A percentage has no size of its own; 0 sends svg_size() to the view box. A bare number is in
    // pixels.
    return rest.substr(0, 1) == "%" ? 0 : number;
  }
  return 0;
}

// The size an SVG drawing is rasterised at when none is asked for: its width and height, else
// those of its view box.
std::optional<PictureSize> svg_size(std::string_view text) {
  const size_t open = text.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  // With no closing bracket the count is huge, and substr cuts it to the end of the text.
  const std::string_view tag = text.substr(open, text.find('>', open) - open);
  double width = svg_length(tag, "width"), height = svg_length(tag, "height");
  if (const size_t box = tag.find("viewBox="); box != std::string_view::npos && (width <= 0 || height <= 0)) {
    double x = 0, y = 0, w = 0, h = 0;
    const std::string numbers(tag.substr(box + 9, 128));
    if (std::sscanf(numbers.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &x, &y, &w, &h) == 4) {
      // Each side falls back alone: width 200 with a view box of 100 by 50 gives 200 by 50.
      if (width <= 0) width = w;
      if (height <= 0) height = h;
    }
  }
  // Past the limit in any case: a size too large for a whole number is refused all the same.
  const auto whole = [](double v) { return std::isfinite(v) ? static_cast<long long>(std::ceil(std::clamp(v, -1.0, 1e12))) : 0LL; };
  return PictureSize{whole(width), whole(height)};
}

}  // namespace

std::optional<PictureSize> picture_header_size(SDL_RWops* rw) {
  const Sint64 start = SDL_RWtell(rw);
  unsigned char h[30] = {};
  const size_t got = SDL_RWread(rw, h, 1, sizeof h);
  std::optional<PictureSize> size;
  // The IHDR chunk comes first in a PNG: 8 bytes of signature, 4 of length, 4 of name, then width
  // and height.
  if (got >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
    size = PictureSize{big_endian(h + 16, 4), big_endian(h + 20, 4)};
  } else if (got >= 3 && h[0] == 0xFF && h[1] == 0xD8 && h[2] == 0xFF) {
    SDL_RWseek(rw, start + 2, RW_SEEK_SET);
    size = jpeg_size(rw);
  } else if (got >= 30 && std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WEBP", 4) == 0) {
    if (std::memcmp(h + 12, "VP8 ", 4) == 0) {
      // The low 14 bits are the size; the two above them are a scaling hint.
      size = PictureSize{little_endian(h + 26, 2) & 0x3FFF, little_endian(h + 28, 2) & 0x3FFF};
    } else if (std::memcmp(h + 12, "VP8L", 4) == 0 && h[20] == 0x2F) {
      // Two 14-bit fields, each holding the side less one, so 0 means 1 pixel.
      const unsigned bits = little_endian(h + 21, 4);
      size = PictureSize{(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
    } else if (std::memcmp(h + 12, "VP8X", 4) == 0) {
      size = PictureSize{little_endian(h + 24, 3) + 1LL, little_endian(h + 27, 3) + 1LL};
    }
  } else if (got >= 10 && (std::memcmp(h, "GIF87a", 6) == 0 || std::memcmp(h, "GIF89a", 6) == 0)) {
    size = PictureSize{little_endian(h + 6, 2), little_endian(h + 8, 2)};
  } else if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
    // A BMP stored top row first has a negative height: -100 counts as 100. Widening before llabs
    // lets even the lowest 32-bit value be negated.
    const auto side = [](unsigned v) { return std::llabs(static_cast<long long>(static_cast<std::int32_t>(v))); };
    size = PictureSize{side(little_endian(h + 18, 4)), side(little_endian(h + 22, 4))};
  } else {
    // Perhaps SVG text: its <svg> tag stands near the start, after any prologue and comments.
    std::string text(64 * 1024, '\0');
    // The signature check has already consumed bytes, so the text is read again from the start.
    SDL_RWseek(rw, start, RW_SEEK_SET);
    text.resize(SDL_RWread(rw, text.data(), 1, text.size()));
    size = svg_size(text);
  }
  SDL_RWseek(rw, start, RW_SEEK_SET);
  return size;
}

}  // namespace kh
