#pragma once
// One colour blended straight into the output's own pixels, at an opacity given per pixel.
// On the software renderer this is several times cheaper than sending a picture of those
// opacities to be blended. Made by Painter::blend_in_place.
#include <SDL2/SDL_stdinc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/image.hpp"

namespace kh {

class InPlaceBlend {
 public:
  // `colour` is a pixel of the output's format, its colour in the low three bytes; blending
  // leaves the top byte of the pixels blended into alone.
  InPlaceBlend(std::uint8_t* pixels, int pitch, const PixelRect& bounds, std::uint32_t colour, std::uint8_t alpha)
      : pixels_(pixels), pitch_(pitch), bounds_(bounds), colour_(colour), alpha_(alpha) {}

  // The window pixels that may be written: the output within the clip.
  const PixelRect& bounds() const { return bounds_; }

  // Blends the colour at its own opacity into window pixels [from, to) of row y, which must lie
  // within bounds().
  void fill_row(int y, int from, int to) const {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::size_t>(y) * pitch_);
    if (alpha_ == 255)
      SDL_memset4(row + from, colour_, static_cast<std::size_t>(std::max(0, to - from)));
    else
      for (int x = from; x < to; ++x) row[x] = blended(row[x], alpha_);
  }

  // Blends the colour into window pixels [from, to) of row y, which must lie within bounds():
  // pixel x at opacity `opacity(x)` / 255 times the colour's own.
  template <class Opacity>
  void blend_row(int y, int from, int to, Opacity opacity) const {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::size_t>(y) * pitch_);
    if (alpha_ == 255)
      for (int x = from; x < to; ++x) row[x] = blended(row[x], opacity(x));
    else
      for (int x = from; x < to; ++x) row[x] = blended(row[x], (opacity(x) * alpha_ + 127) / 255);
  }

 private:
  // As SDL's own blitter does it: two channels a step, the clear and the opaque exact.
  std::uint32_t blended(std::uint32_t pixel, std::uint32_t a) const {
    if (a == 0) return pixel;
    if (a == 255) return (colour_ & 0xffffff) | (pixel & 0xff000000);
    const std::uint32_t rb = pixel & 0xff00ff, g = pixel & 0xff00;
    const std::uint32_t out_rb = (rb + (((colour_ & 0xff00ff) - rb) * a >> 8)) & 0xff00ff;
    const std::uint32_t out_g = (g + (((colour_ & 0xff00) - g) * a >> 8)) & 0xff00;
    return out_rb | out_g | (pixel & 0xff000000);
  }

  std::uint8_t* pixels_;
  int pitch_;
  PixelRect bounds_;
  std::uint32_t colour_;
  std::uint32_t alpha_;
};

}  // namespace kh
