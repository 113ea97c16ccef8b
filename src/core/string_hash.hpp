#pragma once
#include <cstdint>
#include <string_view>

namespace kh {

// Stable 32-bit hash of a text's bytes (djb2 over UTF-8), the same on every run and platform.
// Returned as a signed value whose magnitude stays below 2^31 - 1, so |h| + 1 never overflows.
int32_t string_hash(std::string_view text);

// |string_hash(text)| + 1: the seed form the rules use.
int64_t hash_seed(std::string_view text);

}  // namespace kh
