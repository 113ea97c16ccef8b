#pragma once
// Deterministic noise for the generators: the same picture on every build and machine.
#include <cstdint>

namespace kh::art {

uint32_t hash3(int x, int y, uint32_t seed);
// A lattice value in [0, 1).
float lattice(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1].
float value_noise(float x, float y, uint32_t seed);
float value_noise(float x, uint32_t seed);
// Fractal sum of value noise, normalised to [0, 1].
float fbm(float x, float y, uint32_t seed, int octaves = 5);
float fbm(float x, uint32_t seed, int octaves = 5);

float smoothstep(float e0, float e1, float x);
float clamp01(float v);

}  // namespace kh::art
