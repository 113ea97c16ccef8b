#include "core/string_hash.hpp"

namespace kh {

int32_t string_hash(std::string_view text) {
  uint32_t h = 5381;
  for (unsigned char c : text) h = h * 33u + c;
  // Fold to the signed range, keeping INT32_MIN out so that abs() is always defined.
  int32_t signed_h = static_cast<int32_t>(h);
  if (signed_h == INT32_MIN) signed_h = INT32_MIN + 1;
  return signed_h;
}

int64_t hash_seed(std::string_view text) {
  int64_t h = string_hash(text);
  return (h < 0 ? -h : h) + 1;
}

}  // namespace kh
