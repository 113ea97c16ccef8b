// Text of any bytes through the UTF-8 helpers, which the name fields and every label use. The
// helpers must agree with one another: rebuilt text is valid, and cutting never splits or
// loses a character.
#include <cstdlib>

#include "core/utf8.hpp"
#include "fuzz_files.hpp"

namespace {
void require(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace utf8 = kh::utf8;
  const std::string_view text = kh::fuzz::bytes_of(data, size);
  const std::string clean = utf8::sanitize(text);
  require(utf8::is_valid(clean));
  require(utf8::is_valid(text) == (clean == text));
  const size_t length = utf8::length(text);
  require(utf8::length(clean) == length);
  require(utf8::code_points(text).size() == length && utf8::chars(text).size() == length);
  require(utf8::from_code_points(utf8::code_points(text)) == clean);

  const size_t half = length / 2;
  require(utf8::left(text, half) + utf8::substr(text, half) == clean);
  require(utf8::substr(text, half, 1) == (half < length ? utf8::chars(text)[half] : std::string()));
  size_t count = 0;
  for (char32_t c : utf8::View(text)) {
    (void)c;
    ++count;
  }
  require(count == length);
  return 0;
}
