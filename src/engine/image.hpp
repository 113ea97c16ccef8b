#pragma once
// A picture in memory: width × height pixels of 8-bit RGBA, straight (not premultiplied)
// alpha, rows top to bottom, bytes R, G, B, A. Every texture the game draws stands on one,
// so pictures can be cut, scanned and resized the same way in a window and headless.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace kh {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A rectangle of whole pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  PixelRect intersected(const PixelRect& other) const;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Resampling filters: Lanczos (a = 3) for careful resizes, linear (a tent, widened when
// shrinking) for quick ones.
enum class ResizeFilter { Lanczos, Linear };

// How encoded bytes are to be read. Any takes whichever of PNG, JPEG, WebP, GIF, BMP and SVG (at
// its own size) they are.
enum class ImageFormat { Any, Png, Jpeg, Webp };

class Image {
 public:
  Image() = default;  // empty, 0 × 0
  Image(int width, int height, Rgba fill = {});

  // The largest picture that is decoded: 8192 pixels a side and 8192 × 8192 in all (256 MiB
  // of pixels). A larger one, or one whose header gives no size, is refused from its header.
  static constexpr int MAX_SIDE = 8192;
  static constexpr long long MAX_PIXELS = 8192LL * 8192;

  // Decoding PNG, JPEG, WebP, GIF, BMP or SVG. On failure the result is empty and `error`,
  // when given, holds the reason.
  static std::optional<Image> load(const std::string& path, std::string* error = nullptr);
  static std::optional<Image> decode(std::string_view bytes, ImageFormat format = ImageFormat::Any,
                                     std::string* error = nullptr);
  // SVG rasterised to exactly width × height pixels (within the limits above): the drawing
  // keeps its proportions and is centred; the rest stays transparent.
  static std::optional<Image> load_svg(const std::string& path, int width, int height,
                                       std::string* error = nullptr);
  static std::optional<Image> decode_svg(std::string_view svg_text, int width, int height,
                                         std::string* error = nullptr);
  // A copy of an SDL surface of any format (the surface stays the caller's).
  static std::optional<Image> from_surface(SDL_Surface* surface, std::string* error = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  PixelRect bounds() const { return {0, 0, width_, height_}; }

  Rgba pixel(int x, int y) const;           // transparent outside the picture
  void set_pixel(int x, int y, Rgba color);  // ignored outside the picture
  void fill(Rgba color);
  // Lays `src` over this picture with its top-left corner at (x, y), blending by its alpha.
  void draw_over(const Image& src, int x, int y);
  std::uint8_t* data() { return pixels_.data(); }
  const std::uint8_t* data() const { return pixels_.data(); }
  int pitch() const { return width_ * 4; }

  // A copy of the part of the picture inside `rect` (cut to the picture's bounds).
  Image region(const PixelRect& rect) const;
  // Keeps only the part inside `rect`, in place.
  void crop(const PixelRect& rect);
  // A copy turned a quarter turn clockwise: a W × H picture becomes H × W, its top row the
  // new right-hand column.
  Image rotated_clockwise() const;
  // Resized with the filter, both axes apart, filtering on premultiplied colour so transparent
  // pixels leave no dark fringe. Sizes below 1 give an empty picture.
  Image resized(int width, int height, ResizeFilter filter = ResizeFilter::Lanczos) const;

  // The smallest rectangle holding every pixel whose alpha (0 to 1) is above `alpha_above`;
  // nullopt when none is.
  std::optional<PixelRect> visible_bounds(double alpha_above) const;

  // Writes a PNG file (screenshots, tools). Returns false and logs on failure.
  bool save_png(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace kh
