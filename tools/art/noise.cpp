/*
 * Builds smooth random fields from an integer hash, with no stored state: a result depends only on
 * its arguments. fbm sums octaves of value_noise, which blends lattice values.
 */
#include "art/noise.hpp"

#include <algorithm>
#include <cmath>

namespace kh::art {

uint32_t hash3(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9e3779b9u;
  h ^= static_cast<uint32_t>(x) * 0x85ebca6bu;
  h = (h ^ (h >> 15)) * 0x2c1b3c6du;
  h ^= static_cast<uint32_t>(y) * 0xc2b2ae35u;
  h = (h ^ (h >> 13)) * 0x297a2d39u;
  return h ^ (h >> 16);
}

// The top 24 bits fit a float exactly, so the result cannot round up to 1.
float lattice(int x, int y, uint32_t seed) { return (hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

namespace {
float fade(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

float value_noise(float x, float y, uint32_t seed) {
  // floor, unlike a plain cast, keeps cells even below zero: -0.3 lies in cell -1 at 0.7.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = fade(x - fx), ty = fade(y - fy);
  const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float value_noise(float x, uint32_t seed) { return value_noise(x, 0.5f, seed); }

float fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * value_noise(x, y, seed + 101u * o);
    norm += amp;
    amp *= 0.5f;
    x = x * 2.03f + 17.1f;
    y = y * 2.03f + 5.3f;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one is needed, or this divides zero by
  // zero.
  return sum / norm;
}

float fbm(float x, uint32_t seed, int octaves) { return fbm(x, 0.5f, seed, octaves); }

float smoothstep(float e0, float e1, float x) {
  // The edges may be given in reverse for a falling curve, but must differ.
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace kh::art
