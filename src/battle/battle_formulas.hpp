#pragma once
// The curves behind every roll and resistance of the battle: L(x) = 1 + log2(1 + x / 100)
// turns a difference of points into a divisor that grows slowly, so 100 points halve.
#include <cmath>

#include "core/rounding.hpp"

namespace kh::battle {

// To the nearest whole, halves away from zero, with the tolerance of the other roundings:
// 25 × (0.5 + 8 / 100) is 14.499999999999998 in doubles and rounds to 15.
inline double round_tolerant(double v) {
  return v < 0 ? -static_cast<double>(floor_tolerant(0.5 - v)) : static_cast<double>(floor_tolerant(v + 0.5));
}

inline double curve(double x) { return 1.0 + std::log2(1.0 + x / 100.0); }

// Dodge minus accuracy: sure at 0 or below, 0.5 at 100, 1/3 at 300.
inline double hit_chance_from_difference(double difference) {
  return difference <= 0 ? 1.0 : 1.0 / curve(difference);
}

// Critical points: none at 0 or below, 0.5 at 100, 0.75 at 700.
inline double trigger_chance(double points) { return points <= 0 ? 0.0 : 1.0 - 1.0 / curve(points); }

}  // namespace kh::battle
