#pragma once
// Rice paper: a warm ground that is never one flat colour. Low-contrast cloudy tone, a fine
// grain, and fibres: many short ones and a few long, soft ones.
#include <cstdint>

#include "art/image.hpp"

namespace kh::art {

inline constexpr Rgb kPaper = hex(0xf3eddf);
inline constexpr Rgb kCardPaper = hex(0xe0d1b9);
inline constexpr Rgb kInkDeep = hex(0x161310);
inline constexpr Rgb kInk = hex(0x2a2520);
inline constexpr Rgb kRed = hex(0x934a40);
inline constexpr Rgb kSelectRed = hex(0x9e3428);
inline constexpr Rgb kJade = hex(0x5f8f7a);
inline constexpr Rgb kGold = hex(0xc47a2c);

// Paints the paper over a region of the canvas (the whole canvas by default); strength scales
// the tone and fibre contrast. Only pixels with alpha keep their alpha: on a transparent
// canvas the region becomes opaque paper.
void paper_ground(Canvas& c, Rgb base, uint32_t seed, float strength = 1.0f);
// Fibre texture alone, laid over whatever is on the canvas where `within` covers it.
void paper_fibres(Canvas& c, const Mask* within, uint32_t seed, float strength = 1.0f);

}  // namespace kh::art
