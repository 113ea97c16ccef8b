/*
 * Parses hex colour text into a Color, reading two digits per channel and giving up with magenta
 * at the first bad character.
 */
#include "engine/color.hpp"

namespace kh {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color Color::hex(std::string_view text, float alpha) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return {1, 0, 1, 1};
  // Alpha starts at 255 for six-digit text. "934a40cc" gives 147, 74, 64, 204, so alpha is 0.8.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
    if (hi < 0 || lo < 0) return {1, 0, 1, 1};
    bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  Color c = rgb8(bytes[0], bytes[1], bytes[2], bytes[3]);
  // Eight digits carry their own alpha, so the argument is ignored then.
  if (text.size() == 6) c.a = alpha;
  return c;
}

}  // namespace kh
