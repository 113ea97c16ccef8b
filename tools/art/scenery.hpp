#pragma once
// The motifs of an ink landscape, painted onto a canvas: ridges that pale with distance,
// mist, pines, a pavilion, a boat, cranes, the moon and the seasonal touches.
#include <cstdint>

#include "art/image.hpp"
#include "art/raster.hpp"

#include <vector>

namespace kh::art {

struct Ridge {
  float base_y = 1200;     // average height of the ridge line
  float amplitude = 160;   // how far peaks rise above it
  float feature = 260;     // horizontal size of the hills
  float tone = 0.5f;       // ink strength at the crest
  float depth = 260;       // how far below the crest the ink fades into mist
  float x0 = -400, x1 = 1480;  // horizontal extent; the ends sink into mist
  float peak_x = -1;       // an optional main peak
  float peak_height = 0;
  float peak_width = 180;
  float snow = 0;          // 0..1: white caps on the crest
  Rgb ink = hex(0x2a2520);
  uint32_t seed = 1;
};
// Paints the ridge; returns nothing, but `crest` (when given) receives the crest height per x.
void paint_ridge(Canvas& c, const Ridge& r, std::vector<float>* crest = nullptr);

// A soft horizontal band of mist centred on y: the painting returns towards the blank paper.
void paint_mist(Canvas& c, const Canvas& paper, float y, float height, float strength,
                uint32_t seed);
// A vertical wash from top (alpha a0) to bottom (alpha a1) over [y0, y1].
void paint_wash(Canvas& c, float y0, float y1, Rgb colour, float a0, float a1, Blend mode);

void paint_pine(Canvas& c, Vec2 root, float height, float lean, Rgb ink, uint32_t seed);
void paint_bare_tree(Canvas& c, Vec2 root, float height, float lean, Rgb ink, uint32_t seed);
void paint_pavilion(Canvas& c, Vec2 base, float width, Rgb ink, uint32_t seed);
void paint_hall(Canvas& c, Vec2 base, float width, Rgb ink, Rgb accent, uint32_t seed);
void paint_gate_arch(Canvas& c, Vec2 base, float width, Rgb ink, Rgb accent, uint32_t seed);
void paint_boat(Canvas& c, Vec2 at, float width, Rgb ink, uint32_t seed);
void paint_crane(Canvas& c, Vec2 at, float span, float heading, Rgb ink, uint32_t seed);
void paint_moon(Canvas& c, Vec2 at, float radius, Rgb light, float glow);
void paint_ripples(Canvas& c, Vec2 at, float width, int lines, Rgb ink, uint32_t seed);

// Seasonal details.
void paint_plum_branch(Canvas& c, Vec2 from, float length, float heading, Rgb ink, Rgb blossom,
                       uint32_t seed);
void paint_lotus(Canvas& c, Vec2 at, float size, uint32_t seed);
void paint_leaf_tree(Canvas& c, Vec2 root, float height, Rgb ink, Rgb leaves, uint32_t seed);
void paint_snowfall(Canvas& c, int flakes, Rgb snow, uint32_t seed);

}  // namespace kh::art
