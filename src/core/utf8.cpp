/*
 * Converts between UTF-8 bytes and code points. decode is the one reader and append the one
 * writer; the other text functions walk a byte position through decode until it reaches the end,
 * and those that rebuild text pass each result to append. The walks end because decode moves the
 * position on by at least one byte, whatever it finds.
 */
#include "core/utf8.hpp"

namespace kh::utf8 {

// pos must be below s.size(), as the first byte is read unchecked. The lead byte gives the length
// and top bits, and each later byte adds six: E2 82 AC goes 0x2, 0x82, 0x20AC, and pos moves by 3.
char32_t decode(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(pos);
  if (c < 0x80) { ++pos; return c; }
  int extra;
  char32_t cp;
  // Smallest value that needs this length; a lower one is an overlong form, such as C0 80 for 0,
  // and is refused.
  char32_t min;
  if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; min = 0x80; }
  else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; min = 0x800; }
  else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; min = 0x10000; }
  else { ++pos; return 0xFFFD; }
  // pos + extra is the index of the last byte needed. A text ending in E2 82 gives two U+FFFD, one
  // for each byte.
  if (pos + static_cast<size_t>(extra) >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    unsigned char cc = byte(pos + i);
    // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh: E2 41
    // gives U+FFFD, then 'A'.
    if ((cc & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++pos; return 0xFFFD; }
  pos += extra + 1;
  return cp;
}

void append(std::string& out, char32_t cp) {
  // Surrogates and values past the last code point have no UTF-8 form, so the replacement is
  // written for them.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t length(std::string_view text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); ++n) decode(text, pos);
  return n;
}

std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t pos = 0; pos < text.size();) out.push_back(decode(text, pos));
  return out;
}

std::string from_code_points(const std::vector<char32_t>& cps) {
  std::string out;
  for (char32_t c : cps) append(out, c);
  return out;
}

std::string substr(std::string_view text, size_t first, size_t count) {
  std::string out;
  size_t index = 0;
  for (size_t pos = 0; pos < text.size(); ++index) {
    char32_t cp = decode(text, pos);
    if (index < first) continue;
    // npos is tested first because first + npos would wrap: with first = 1 the sum is 0 and
    // nothing would be copied.
    if (count != std::string::npos && index >= first + count) break;
    append(out, cp);
  }
  return out;
}

std::string left(std::string_view text, size_t count) { return substr(text, 0, count); }

std::vector<std::string> chars(std::string_view text) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos < text.size();) {
    std::string one;
    // A bad byte becomes the three bytes of U+FFFD, so the joined entries can be longer than the
    // input.
    append(one, decode(text, pos));
    out.push_back(std::move(one));
  }
  return out;
}

// With count left at npos, the whole text is decoded and written again, which replaces the bad
// bytes.
std::string sanitize(std::string_view text) { return substr(text, 0); }

bool is_valid(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    size_t before = pos;
    char32_t cp = decode(text, pos);
    if (cp == 0xFFFD) {
      // A literal U+FFFD is three bytes; a replacement for a bad byte advances by one.
      if (pos - before != 3) return false;
    }
  }
  return true;
}

bool is_invisible(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  // Both ends are inclusive; a single code point has first equal to last.
  static constexpr Range kRanges[] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
      {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3},
      {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  for (const Range& r : kRanges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

}  // namespace kh::utf8
