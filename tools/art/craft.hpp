#pragma once
// The materials of the game's frames, plaques and buttons: paper cut to a shape, red lacquer,
// dark wood, jade, and ink borders laid with a brush.
#include <cstdint>

#include "art/image.hpp"
#include "art/raster.hpp"

namespace kh::art {

// The outline of a rectangle with cut (chamfered) or rounded corners, clockwise from top left.
Path rect_outline(float x, float y, float w, float h, float corner, bool chamfer);

// Shape fills: paint the material over the canvas where the shape covers it.
void fill_paper(Canvas& c, const Mask& shape, Rgb base, uint32_t seed);
void fill_lacquer(Canvas& c, const Mask& shape, Rgb base, uint32_t seed);
void fill_wood(Canvas& c, const Mask& shape, Rgb base, uint32_t seed);
// A sphere of coloured glaze or stone with a soft highlight, in a disc.
void fill_orb(Canvas& c, Vec2 centre, float radius, Rgb base, uint32_t seed);

// A hand-drawn line along a closed outline.
void ink_outline(Canvas& c, const Path& outline, float width, Rgb ink, float opacity, float dryness,
                 uint32_t seed);
// The same outline shrunk towards its centre by `inset` (for rectangles from rect_outline).
Path inset_rect_outline(float x, float y, float w, float h, float corner, bool chamfer, float inset);

// Darkens the rim of a shape, as worn edges and thick ink gather there.
void shade_rim(Canvas& c, const Mask& shape, float width, Rgb ink, float opacity);

// A cinnabar seal stamp: a square or disc with a worn, uneven impression.
void stamp_seal(Canvas& c, float x, float y, float w, float h, bool round, Rgb red, uint32_t seed);

}  // namespace kh::art
