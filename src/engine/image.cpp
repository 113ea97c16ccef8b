/*
 * Reads pictures into tightly packed RGBA bytes with straight alpha, edits and resizes them there,
 * and writes them out as PNG. Files and byte strings have their header checked by `refusal` before
 * SDL_image decodes them; SVG text is checked by the size asked for instead. The decoded surfaces
 * then go through `take_decoded` and `from_surface`, which copies their pixels, so an Image never
 * depends on an SDL surface. Resizing works on a premultiplied float copy, one axis at a time,
 * with weights computed beforehand for each axis.
 */
#include "engine/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/log.hpp"
#include "engine/picture_header.hpp"

namespace kh {

namespace {

void init_decoders() {
  // The static's initialiser runs once, on the first call, so callers may call this freely before
  // they use SDL_image.
  static const bool done = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
    return true;
  }();
  (void)done;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Returns nullopt so that callers can report and leave in one statement; a null `error` means the
// caller does not want the reason.
std::optional<Image> fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

// Takes over a decoded surface; nullopt (with SDL_image's reason) when there is none.
std::optional<Image> take_decoded(SDL_Surface* decoded, std::string* error) {
  // Owned before the null test, so the surface is freed on each way out; `from_surface` has copied
  // the pixels by then.
  SurfacePtr owned(decoded);
  if (!owned) return fail(error, IMG_GetError());
  return Image::from_surface(owned.get(), error);
}

// Empty when the picture may be decoded, else why not. A picture too large to hold is refused
// here, before its decoder allocates anything: a file of a few bytes may claim any size.
std::string refusal(SDL_RWops* rw) {
  const std::optional<PictureSize> size = picture_header_size(rw);
  if (!size) return "unrecognised picture (not PNG, JPEG, WebP, GIF, BMP or SVG)";
  const std::string shown = std::to_string(size->width) + " × " + std::to_string(size->height);
  if (size->width <= 0 || size->height <= 0) return "picture without a size (" + shown + ")";
  // The sides are tested before the product, so only sides already within MAX_SIDE are multiplied.
  if (size->width > Image::MAX_SIDE || size->height > Image::MAX_SIDE ||
      size->width * size->height > Image::MAX_PIXELS)
    return "picture too large (" + shown + ")";
  return {};
}

// The stream reads the caller's memory without copying it, so `bytes` must outlive the stream. SDL
// returns null for an empty buffer, which callers report as an error.
SDL_RWops* read_bytes(std::string_view bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Lanczos kernel with a = 3.
double lanczos3(double x) {
  x = std::fabs(x);
  // sin(x)/x tends to 1 at zero, where the formula below would divide zero by zero.
  if (x < 1e-9) return 1.0;
  if (x >= 3.0) return 0.0;
  const double px = M_PI * x;
  return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

double tent(double x) { return std::max(0.0, 1.0 - std::fabs(x)); }

// A weight function and the distance from the centre at which it reaches zero, both in source
// pixels before any widening for shrinking.
struct Kernel {
  double (*weight)(double);
  double radius;
};

Kernel kernel_of(ResizeFilter filter) {
  return filter == ResizeFilter::Lanczos ? Kernel{lanczos3, 3.0} : Kernel{tent, 1.0};
}

// For each output pixel along one axis: the first source pixel it reads and the weights of
// the source pixels from there on. Taps beyond the edge read the edge pixel.
struct Taps {
  // `first` plus the number of weights never passes the end of the source, so the resampling loops
  // index without checks of their own.
  int first = 0;
  std::vector<float> weights;
};

std::vector<Taps> filter_taps(const Kernel& kernel, int src_len, int dst_len) {
  const double scale = static_cast<double>(src_len) / dst_len;
  const double stretch = std::max(1.0, scale);  // widen the kernel when shrinking
  const double support = kernel.radius * stretch;
  std::vector<Taps> all(dst_len);
  for (int i = 0; i < dst_len; ++i) {
    // Pixel centres lie at half units. Without the two halves the result would be shifted against
    // the source whenever the lengths differ.
    const double centre = (i + 0.5) * scale - 0.5;
    const int lo = static_cast<int>(std::ceil(centre - support));
    const int hi = static_cast<int>(std::floor(centre + support));
    Taps& taps = all[i];
    taps.first = std::clamp(lo, 0, src_len - 1);
    const int last = std::clamp(hi, 0, src_len - 1);
    taps.weights.assign(last - taps.first + 1, 0.0f);
    double sum = 0;
    for (int j = lo; j <= hi; ++j) {
      const double w = kernel.weight((j - centre) / stretch);
      // Added rather than assigned, because several taps beyond an edge land on the same edge
      // pixel.
      taps.weights[std::clamp(j, 0, src_len - 1) - taps.first] += static_cast<float>(w);
      sum += w;
    }
    // Makes the weights add up to 1, so a flat area keeps its value; sampled Lanczos weights do
    // not do so by themselves.
    if (sum != 0) {
      for (float& w : taps.weights) w = static_cast<float>(w / sum);
    }
  }
  return all;
}

// Resamples a float RGBA plane along x (rows stay) from src_w to the taps' length.
std::vector<float> resample_rows(const std::vector<float>& src, int src_w, int rows,
                                 const std::vector<Taps>& taps) {
  const int dst_w = static_cast<int>(taps.size());
  std::vector<float> out(static_cast<size_t>(dst_w) * rows * 4, 0.0f);
  for (int y = 0; y < rows; ++y) {
    const float* row = src.data() + static_cast<size_t>(y) * src_w * 4;
    float* dst = out.data() + static_cast<size_t>(y) * dst_w * 4;
    for (int x = 0; x < dst_w; ++x) {
      const Taps& t = taps[x];
      float acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* p = row + (t.first + k) * 4;
        const float w = t.weights[k];
        for (int c = 0; c < 4; ++c) acc[c] += p[c] * w;
      }
      std::memcpy(dst + x * 4, acc, sizeof acc);
    }
  }
  return out;
}

// Resamples along y (columns stay).
std::vector<float> resample_columns(const std::vector<float>& src, int cols,
                                    const std::vector<Taps>& taps) {
  // Adds whole source rows, weighted, into the output row instead of walking down each column, so
  // memory is read in order. This relies on `out` starting at zero.
  const int dst_h = static_cast<int>(taps.size());
  std::vector<float> out(static_cast<size_t>(cols) * dst_h * 4, 0.0f);
  for (int y = 0; y < dst_h; ++y) {
    const Taps& t = taps[y];
    float* dst = out.data() + static_cast<size_t>(y) * cols * 4;
    for (size_t k = 0; k < t.weights.size(); ++k) {
      const float* row = src.data() + (t.first + k) * cols * 4;
      const float w = t.weights[k];
      for (int i = 0; i < cols * 4; ++i) dst[i] += row[i] * w;
    }
  }
  return out;
}

// The clamp matters for Lanczos, whose negative weights can overshoot next to sharp edges: 260
// becomes 255 and -3 becomes 0.
std::uint8_t to_byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

PixelRect PixelRect::intersected(const PixelRect& other) const {
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  const int right = std::min(x + w, other.x + other.w);
  const int bottom = std::min(y + h, other.y + other.h);
  // Rectangles that are apart or only touch give zero sizes, never negative ones, so loops over
  // the result simply do not run.
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

Image::Image(int width, int height, Rgba fill_color)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  // If one side is zero both become zero, so an image without pixels never reports a width or
  // height.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);  // transparent black
  if (fill_color != Rgba{}) fill(fill_color);
}

std::optional<Image> Image::load(const std::string& path, std::string* error) {
  init_decoders();
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return fail(error, SDL_GetError());
  if (const std::string why = refusal(rw); !why.empty()) {
    SDL_RWclose(rw);
    return fail(error, why);
  }
  // The 1 hands the stream to SDL_image, which closes it whether or not decoding works; only the
  // refusal above has to close it here.
  return take_decoded(IMG_Load_RW(rw, 1), error);
}

std::optional<Image> Image::decode(std::string_view bytes, ImageFormat format, std::string* error) {
  init_decoders();
  SDL_RWops* rw = read_bytes(bytes);
  if (!rw) return fail(error, SDL_GetError());
  if (const std::string why = refusal(rw); !why.empty()) {
    SDL_RWclose(rw);
    return fail(error, why);
  }
  // Any lets SDL_image recognise the format; a named format goes straight to its decoder, so bytes
  // of another kind fail even though their header was accepted. The surface holds its own pixels,
  // so the stream can be closed before it is taken over.
  SDL_Surface* surface = nullptr;
  switch (format) {
    case ImageFormat::Any: surface = IMG_Load_RW(rw, 0); break;
    case ImageFormat::Png: surface = IMG_LoadPNG_RW(rw); break;
    case ImageFormat::Jpeg: surface = IMG_LoadJPG_RW(rw); break;
    case ImageFormat::Webp: surface = IMG_LoadWEBP_RW(rw); break;
  }
  SDL_RWclose(rw);
  return take_decoded(surface, error);
}

std::optional<Image> Image::load_svg(const std::string& path, int width, int height,
                                     std::string* error) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return fail(error, SDL_GetError());
  const Sint64 size = SDL_RWsize(rw);
  // SDL reports an unknown size as negative, which is read as empty text. The text is later cut to
  // the bytes that really arrived, so a short read leaves no zero padding.
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  const size_t got = text.empty() ? 0 : SDL_RWread(rw, text.data(), 1, text.size());
  SDL_RWclose(rw);
  text.resize(got);
  return decode_svg(text, width, height, error);
}

std::optional<Image> Image::decode_svg(std::string_view svg_text, int width, int height,
                                       std::string* error) {
  if (width <= 0 || height <= 0) return fail(error, "SVG size must be positive");
  // Widened before multiplying, so the product cannot overflow an int.
  if (width > MAX_SIDE || height > MAX_SIDE || static_cast<long long>(width) * height > MAX_PIXELS)
    return fail(error, "picture too large (" + std::to_string(width) + " × " + std::to_string(height) + ")");
  // The rasteriser parses in place and wants a terminated copy.
  std::string text(svg_text);
  SDL_RWops* rw = read_bytes(text);
  if (!rw) return fail(error, SDL_GetError());
  std::optional<Image> drawn = take_decoded(IMG_LoadSizedSVG_RW(rw, width, height), error);
  SDL_RWclose(rw);
  if (!drawn || (drawn->width() == width && drawn->height() == height)) return drawn;
  // The rasteriser keeps the drawing's proportions; centre it on a canvas of the asked size.
  Image canvas(width, height);
  // A drawing twice as wide as high, asked for at 100 × 100, comes back as 100 × 50 and is placed
  // at (0, 25), with transparent bands above and below.
  canvas.draw_over(*drawn, (width - drawn->width()) / 2, (height - drawn->height()) / 2);
  return canvas;
}

// The surface is only read and stays the caller's. RGBA32 means the bytes lie in the order R, G,
// B, A on any machine, which is the order the pixel methods here rely on.
std::optional<Image> Image::from_surface(SDL_Surface* surface, std::string* error) {
  if (!surface) return fail(error, "no surface");
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return fail(error, SDL_GetError());
  Image image(rgba->w, rgba->h);
  if (image.empty()) return fail(error, "picture has no pixels");
  SDL_LockSurface(rgba.get());
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because SDL may pad its rows, while the rows of an Image follow each other
    // without gaps.
    std::memcpy(image.data() + y * image.pitch(), src + y * rgba->pitch, image.pitch());
  }
  SDL_UnlockSurface(rgba.get());
  return image;
}

Rgba Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Points outside the picture are ignored, just as `pixel` answers them with a default colour.
void Image::set_pixel(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::fill(Rgba c) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

// Blends straight-alpha pixels, `src` over this picture, with its top left corner at (x, y); the
// corner may be negative, since only the overlap is visited. An alpha of 51 over an opaque pixel
// gives sa = 0.2 and da = 0.8, so 200 over 100 becomes 120.
void Image::draw_over(const Image& src, int x, int y) {
  const PixelRect target = PixelRect{x, y, src.width(), src.height()}.intersected(bounds());
  for (int ty = target.y; ty < target.y + target.h; ++ty) {
    const std::uint8_t* s = src.data() + (static_cast<size_t>(ty - y) * src.width() + (target.x - x)) * 4;
    std::uint8_t* d = pixels_.data() + (static_cast<size_t>(ty) * width_ + target.x) * 4;
    for (int i = 0; i < target.w; ++i, s += 4, d += 4) {
      if (s[3] == 0) continue;
      // The result is exactly the source pixel here, so copying it avoids rounding. Past this
      // point sa is above zero, so the division by out_a is sound.
      if (s[3] == 255 || d[3] == 0) {
        std::memcpy(d, s, 4);
        continue;
      }
      const float sa = s[3] / 255.0f;
      const float da = d[3] / 255.0f * (1.0f - sa);
      const float out_a = sa + da;
      for (int c = 0; c < 3; ++c) d[c] = to_byte((s[c] * sa + d[c] * da) / out_a);
      d[3] = to_byte(out_a * 255.0f);
    }
  }
}

// The rectangle is cut to the picture first, so the result can be smaller than asked, and empty
// when nothing overlaps.
Image Image::region(const PixelRect& rect) const {
  const PixelRect cut = rect.intersected(bounds());
  Image out(cut.w, cut.h);
  for (int y = 0; y < out.height(); ++y) {
    std::memcpy(out.data() + y * out.pitch(),
                pixels_.data() + (static_cast<size_t>(cut.y + y) * width_ + cut.x) * 4,
                out.pitch());
  }
  return out;
}

void Image::crop(const PixelRect& rect) { *this = region(rect); }

// Pixel (x, y) moves to (height - 1 - y, x): in a picture 3 wide and 2 high, (0, 0) goes to (1,
// 0), the new top right corner.
Image Image::rotated_clockwise() const {
  Image out(height_, width_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      std::memcpy(out.data() + (static_cast<size_t>(x) * out.width() + (height_ - 1 - y)) * 4,
                  pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4, 4);
    }
  }
  return out;
}

Image Image::resized(int width, int height, ResizeFilter filter) const {
  if (width <= 0 || height <= 0 || empty()) return Image();
  if (width == width_ && height == height_) return *this;
  // Premultiplied float copy, so colour under transparent pixels weighs nothing.
  std::vector<float> plane(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    // Colour keeps its 0 to 255 scale while alpha becomes 0 to 1: a red of 200 with alpha 51 is
    // stored as 40 and 0.2, and dividing at the end gives 200 again.
    const float a = pixels_[i + 3] / 255.0f;
    plane[i] = pixels_[i] * a;
    plane[i + 1] = pixels_[i + 1] * a;
    plane[i + 2] = pixels_[i + 2] * a;
    plane[i + 3] = a;
  }
  const Kernel kernel = kernel_of(filter);
  plane = resample_rows(plane, width_, height_, filter_taps(kernel, width_, width));
  // The plane is already `width` wide here but still has the old height, so the order of the two
  // passes fixes the lengths passed to each.
  plane = resample_columns(plane, width, filter_taps(kernel, height_, height));
  Image out(width, height);
  std::uint8_t* dst = out.data();
  for (size_t i = 0; i < plane.size(); i += 4) {
    // Lanczos can push alpha outside 0 to 1 as well. Nearly transparent pixels are skipped because
    // dividing by such an alpha would blow rounding noise up into colour.
    const float a = std::clamp(plane[i + 3], 0.0f, 1.0f);
    if (a <= 1e-6f) continue;  // stays transparent black
    for (int c = 0; c < 3; ++c) dst[i + c] = to_byte(plane[i + c] / a);
    dst[i + 3] = to_byte(a * 255.0f);
  }
  return out;
}

// The comparison is strict: above 0.5, an alpha of 128 counts and 127 does not. `right` stays -1
// when no pixel qualifies, which also covers an empty picture.
std::optional<PixelRect> Image::visible_bounds(double alpha_above) const {
  int left = width_, top = height_, right = -1, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = pixels_.data() + static_cast<size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      if (row[x * 4 + 3] / 255.0 > alpha_above) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (right < 0) return std::nullopt;
  // Both edges are inclusive, hence the 1: columns 2 to 4 make a width of 3.
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

bool Image::save_png(const std::string& path) const {
  init_decoders();
  // The surface borrows this image's pixels without copying them, and SDL asks for a non-const
  // pointer although they are only read here.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()),
                                                        width_, height_, 32, pitch(),
                                                        SDL_PIXELFORMAT_RGBA32));
  // A picture opaque throughout is written without its alpha channel: a quarter fewer bytes
  // for the screenshots, which are all opaque.
  bool opaque = true;
  for (size_t i = 3; i < pixels_.size() && opaque; i += 4) opaque = pixels_[i] == 0xFF;
  // The conversion finishes before `reset` frees the old surface. If it fails, the surface is null
  // and the error branch below reports it.
  if (surface && opaque && !pixels_.empty()) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    log::error("Could not write picture " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace kh
