#pragma once
// Text of arrays nested `levels` deep, the shape a damaged or hand-edited file can take.
#include <string>

namespace kh::testing {

inline std::string nested_arrays(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A document nested this deep must be refused by every loader without a crash.
inline constexpr size_t DEEP_LEVELS = 100'000;

}  // namespace kh::testing
