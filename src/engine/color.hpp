#pragma once
// Colours as four reals 0..1, straight alpha. Modulates multiply channel by channel.
#include <algorithm>
#include <cstdint>
#include <string_view>

namespace kh {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // "934a40", "#934a40" or with alpha "934a40cc"; anything unreadable gives opaque magenta.
  static Color hex(std::string_view text, float alpha = 1.0f);
  // 0x934a40 style, at compile time.
  static constexpr Color rgb(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  static Color rgb8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color transparent() { return {1, 1, 1, 0}; }

  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  // Moves each colour channel the fraction `amount` of the way towards 1 (alpha kept).
  Color lightened(float amount) const {
    return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
  }
  // Multiplies each colour channel by 1 - amount (alpha kept).
  Color darkened(float amount) const { return {r * (1 - amount), g * (1 - amount), b * (1 - amount), a}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static Color lerp(const Color& from, const Color& to, double t) {
    auto mix = [t](float p, float q) { return static_cast<float>(p + (q - p) * t); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
  }
  // Channel as a byte, clamped.
  static std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace kh
