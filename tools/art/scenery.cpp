/*
 * Paints each landscape motif onto a shared Canvas that every call changes in place. Ridges, mist
 * and washes work out a colour strength per pixel from noise. The other motifs draw shapes into
 * the masks of temporary Layers, converting canvas points with local(), and paint_onto then tints
 * each mask onto the canvas, so the order of those calls decides what lies on top. Painters that
 * draw random numbers build their own generator from the seed, so adding, removing or reordering a
 * draw changes everything drawn after it. Y grows downward throughout, so "up" is a negative
 * offset.
 */
#include "art/scenery.hpp"

#include <algorithm>
#include <cmath>

#include "art/layer.hpp"
#include "art/noise.hpp"
#include "core/rng.hpp"

namespace kh::art {

namespace {

constexpr float kPi = 3.14159265f;

// Each call advances the generator, so even a draw whose result goes unused shifts the values that
// follow.
float rnd(SeededRng& rng, float lo, float hi) { return float(rng.real_range(lo, hi)); }

// A wobbling line from a to b, for hand-drawn edges.
Path wobble_line(Vec2 a, Vec2 b, int steps, float amount, SeededRng& rng) {
  // steps must be at least 1, because t divides by it.
  Path p;
  const Vec2 d = b - a;
  // Unit normal of the line. The lower bound on the length avoids dividing by zero when a equals
  // b, where the offsets then vanish.
  const Vec2 n = Vec2{-d.y, d.x} * (1.0f / std::max(length(d), 1e-3f));
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / steps;
    // The two ends stay exactly on a and b and use up no random draw, so 4 steps take 3 draws.
    const float off = (i == 0 || i == steps) ? 0 : rnd(rng, -amount, amount);
    p.push_back(a + d * t + n * off);
  }
  return smooth(p, 6);
}

}  // namespace

// Works in two passes: first the crest height and end fade of each column, then the ink of each
// pixel from its vertical distance below that crest. The second pass also reads neighbouring
// columns, so the crest must be complete before it starts.
void paint_ridge(Canvas& c, const Ridge& r, std::vector<float>* crest_out) {
  const int w = c.width(), h = c.height();
  std::vector<float> crest(w), fadeout(w);
  float top = 1e9f;
  for (int x = 0; x < w; ++x) {
    const float n = fbm(x / r.feature, r.seed, 5);
    // Folds the noise around 0.5 to get sharp creases: 0.5 gives 1, while 0.3 and 0.7 both give
    // 0.6.
    const float ridged = 1.0f - std::fabs(2.0f * fbm(x / (r.feature * 0.45f), r.seed + 9, 4) - 1.0f);
    float lift = r.amplitude * (0.7f * n + 0.3f * ridged);
    if (r.peak_height > 0) {
      // A bell curve around peak_x: full height at the centre, about 0.37 of it one peak_width
      // away. It is part of lift, so it also sinks where the ridge ends.
      const float d = (x - r.peak_x) / r.peak_width;
      lift += r.peak_height * std::exp(-d * d) * (0.85f + 0.3f * ridged);
    }
    // 1 along the body of the ridge and 0 beyond its ends. The second call passes its edges in
    // falling order to get a falling ramp. With the default x0, x1 and feature it rises from -400
    // to -140 and falls from 1220 to 1480.
    const float span = smoothstep(r.x0, r.x0 + r.feature, float(x)) *
                       smoothstep(r.x1, r.x1 - r.feature, float(x));
    // Towards its ends a ridge sinks into its own mist rather than stopping.
    crest[x] = r.base_y - lift * span + (1.0f - span) * r.depth * 0.8f;
    // Full ink returns at a span of 0.8, before the crest has quite reached its full height.
    fadeout[x] = smoothstep(0.0f, 0.8f, span);
    // Columns outside the ridge get a crest 10 below the canvas, so no pixel in them passes the
    // distance test. Callers that ask for the crest see this value too.
    if (span <= 0.001f) crest[x] = float(h) + 10;
    top = std::min(top, crest[x]);
  }
  // Rows above the highest crest can hold no ink; the 2 spare rows leave room for the soft edge.
  // If no column is inside the ridge, top is h + 10 and the loop does not run.
  for (int y = std::max(0, int(top) - 2); y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Signed distance from the crest to the pixel's centre, positive below the crest.
      const float dist = y + 0.5f - crest[x];
      if (dist < -1.0f) continue;
      // Anti-aliases the crest: a pixel centred on it gets half cover, one half a pixel lower gets
      // full cover.
      const float cover = clamp01(dist + 0.5f);
      // The power makes the ink pale faster than the plain ramp: halfway down the depth, 0.5
      // becomes about 0.38.
      const float fade = std::pow(1.0f - smoothstep(0, r.depth, dist), 1.4f);
      if (fade <= 0.002f) continue;
      const float wash = 0.62f + 0.38f * fbm(x / 70.0f, y / 46.0f, r.seed + 3, 4);
      // Texture strokes run down the slopes.
      const float cun_n = value_noise(x / 2.6f + 9 * fbm(y / 90.0f, r.seed + 4, 2), y / 30.0f, r.seed + 5);
      // Only noise above 0.62 leaves a stroke, which keeps the strokes sparse. The fade is already
      // included here, so the sum below does not apply it to this term again.
      const float cun = 0.28f * smoothstep(0.62f, 0.92f, cun_n) * fade;
      // A dry-brush edge along the crest, broken and of varying width.
      const float edge_w = 2.5f + 5.0f * value_noise(x / 40.0f, r.seed + 6);
      // The noise is stretched three times wider than high, so the gaps in the edge read as
      // sideways brush streaks.
      const float edge_break = smoothstep(0.25f, 0.45f, value_noise(x / 9.0f, y / 3.0f, r.seed + 8));
      const float edge = dist < edge_w ? 0.55f * edge_break : 0.0f;
      // The side turned from the light is darker near the crest.
      const float slope = crest[std::min(x + 6, w - 1)] - crest[std::max(x - 6, 0)];
      // A positive slope means the crest drops to the right, and darkens; a negative one lightens.
      // tanh keeps the factor between 0.65 and 1.35, so steep cliffs cannot run away: a slope of
      // 10 gives about 1.23 at the crest. The effect is gone at half the depth.
      const float shade = 1.0f + 0.35f * std::tanh(slope * 0.08f) * (1.0f - smoothstep(0, r.depth * 0.5f, dist));
      float a = r.tone * cover * fadeout[x] * (fade * wash * shade + cun + edge * fade);
      if (r.snow > 0) {
        // Snow removes ink and lets what is underneath show, rather than painting white. Close to
        // the crest only 0.3 of it applies, so the outline survives: with snow at 1 the edge keeps
        // 0.7 of its ink while the cap just below it goes blank.
        const float cap = 18.0f + 40.0f * fbm(x / 50.0f, r.seed + 12, 3);
        a *= 1.0f - r.snow * (1.0f - smoothstep(cap * 0.4f, cap, dist)) * (dist > edge_w * 0.6f ? 1.0f : 0.3f);
      }
      c.blend(x, y, r.ink, a, Blend::multiply);
    }
  // Moved out only now, since the pixel loop reads it to the end. The caller's vector is replaced
  // and holds one canvas y per column.
  if (crest_out) *crest_out = std::move(crest);
}

// The band is cut at 2.5 heights, where the bell curve is down to about 0.0019. For strengths up
// to 1 that is under the threshold below, so the cut shows no line. height must not be zero.
void paint_mist(Canvas& c, const Canvas& paper, float yc, float height, float strength, uint32_t seed) {
  const int y0 = std::max(0, int(yc - 2.5f * height)), y1 = std::min(c.height() - 1, int(yc + 2.5f * height));
  for (int y = y0; y <= y1; ++y) {
    const float band = std::exp(-std::pow((y - yc) / height, 2.0f));
    for (int x = 0; x < c.width(); ++x) {
      const float drift = 0.45f + 0.55f * fbm(x / 320.0f, y / 70.0f, seed, 4);
      const float a = clamp01(strength * band * drift);
      if (a <= 0.002f) continue;
      // paper is read at the same x and y as the canvas, so it has to cover the same area. Only
      // the colour moves towards the paper; the canvas keeps its own alpha.
      c.set(x, y, mix(c.color(x, y), paper.color(x, y), a), c.alpha(x, y));
    }
  }
}

// The last row is exclusive, so washes that share a boundary do not overlap on it when it is a
// whole number.
void paint_wash(Canvas& c, float y0, float y1, Rgb colour, float a0, float a1, Blend mode) {
  for (int y = std::max(0, int(y0)); y < std::min(c.height(), int(y1)); ++y) {
    // Measured from the unclipped y0, so a wash that starts off the canvas keeps its gradient:
    // from -100 to 100, row 0 is already at t = 0.5. The lower bound covers a band of no height.
    const float t = (y - y0) / std::max(1.0f, y1 - y0);
    const float a = a0 + (a1 - a0) * t;
    for (int x = 0; x < c.width(); ++x) {
      // The noise seed is fixed, so all washes share one mottling pattern, tied to canvas
      // position.
      const float n = 0.85f + 0.3f * fbm(x / 180.0f, y / 140.0f, 515, 3);
      c.blend(x, y, colour, a * n, mode);
    }
  }
}

namespace {

// A fan of pine needles opening upward around a centre, over a soft dark mass.
void needle_cluster(Layer& l, Layer& wash, Vec2 centre, float radius, SeededRng& rng) {
  // Two overlapping ellipses, both set slightly above the centre, form the soft mass behind the
  // needles. They go to the separate wash layer so that it can be blurred without softening the
  // needles.
  fill_ellipse(wash.mask, wash.local(centre + Vec2{0, -radius * 0.3f}), radius * 1.15f,
               radius * 0.5f, rnd(rng, -0.15f, 0.15f), 0.9f);
  fill_ellipse(wash.mask, wash.local(centre + Vec2{rnd(rng, -radius, radius) * 0.4f, -radius * 0.1f}),
               radius * 0.8f, radius * 0.35f, rnd(rng, -0.2f, 0.2f), 0.7f);
  const int count = 13 + int(rng.index(7));
  for (int i = 0; i < count; ++i) {
    // Spreads the needles over the upper half circle, from -pi to 0, each in the middle of its own
    // slice. With 13 needles a slice is about 14 degrees and the jitter under 5, so neighbours
    // keep their order.
    const float a = -kPi + (i + 0.5f) / count * kPi + rnd(rng, -0.08f, 0.08f);
    const Vec2 from = centre + Vec2{rnd(rng, -2, 2), 0};
    // Only the tip is lowered by 0.15 of the radius, so the outermost needles droop slightly.
    const Vec2 to = centre + polar(radius * rnd(rng, 0.75f, 1.1f), a) * 1.0f + Vec2{0, radius * 0.15f};
    Brush b = brush(std::max(1.2f, radius * 0.07f), 0.1f, rng.next_u32());
    b.start_width = 0.8f;
    brush_stroke(l.mask, l.local(Path{from, to}), b);
  }
}

}  // namespace

// The trunk, limbs and needles share one layer, and the soft foliage has another. Both are filled
// completely before either reaches the canvas.
void paint_pine(Canvas& c, Vec2 root, float height, float lean, Rgb ink, uint32_t seed) {
  SeededRng rng(seed);
  Layer trunk(root, height * 1.1f), wash(root, height * 1.1f);
  Path spine;
  const float sway = rnd(rng, 0.04f, 0.09f) * height;
  for (int i = 0; i <= 7; ++i) {
    const float t = i / 7.0f;
    // The lean grows with t squared, so the trunk leaves the ground upright and bends more towards
    // the top. The sine adds a sway that changes side at about t = 0.57.
    spine.push_back(root + Vec2{lean * height * t * t + sway * std::sin(t * 5.5f), -height * t});
  }
  // Resampled densely because the bark edges and the branch roots below are taken from these
  // points.
  spine = smooth(spine, 10);
  Brush bark = brush(height * 0.075f, 0.6f, rng.next_u32());
  bark.start_width = 1.0f;
  bark.end_width = 0.3f;
  bark.pressure = 0.35f;
  brush_stroke(trunk.mask, trunk.local(spine), bark, 0.85f);
  // The bark's two edges, drawn again in a drier, darker line.
  for (float side : {-1.0f, 1.0f}) {
    Path edge;
    for (size_t i = 0; i < spine.size(); ++i) {
      const float t = float(i) / (spine.size() - 1);
      // The offset narrows from 0.034 of the height at the root to about 0.010 at the top, staying
      // just inside the bark stroke, whose half width there is 0.0375 and 0.011.
      edge.push_back(spine[i] + Vec2{side * height * 0.034f * (1.0f - 0.7f * t), 0});
    }
    Brush line = brush(height * 0.012f + 1, 0.45f, rng.next_u32());
    line.start_width = 1;
    brush_stroke(trunk.mask, trunk.local(edge), line);
  }
  // There must be at least two branches, since the spacing below divides by branches - 1.
  const int branches = 4 + int(rng.index(3));
  for (int i = 0; i < branches; ++i) {
    // Spaces the branches from 0.42 to 0.98 of the way up, leaving the lower trunk bare.
    const float t = 0.42f + 0.56f * i / (branches - 1);
    const Vec2 from = spine[std::min(spine.size() - 1, size_t(t * (spine.size() - 1)))];
    // Branches alternate sides, and the lowest one points the way the tree leans.
    const float side = (i % 2 == 0 ? 1.0f : -1.0f) * (lean >= 0 ? 1.0f : -1.0f);
    // Lower limbs are longer: before the random factor, about 0.36 of the height at the lowest and
    // 0.22 at the highest.
    const float len = height * (0.46f - 0.24f * t) * rnd(rng, 0.8f, 1.2f);
    const Vec2 mid = from + Vec2{side * len * 0.5f, rnd(rng, -10, 4)};
    const Vec2 end = from + Vec2{side * len, rnd(rng, -height * 0.05f, height * 0.04f)};
    Brush limb = brush(height * 0.028f, 0.45f, rng.next_u32());
    limb.start_width = 1.0f;
    brush_stroke(trunk.mask, trunk.local(smooth(Path{from, mid, end}, 8)), limb);
    needle_cluster(trunk, wash, end, height * 0.11f, rng);
    needle_cluster(trunk, wash, mid + Vec2{side * 6, -6}, height * 0.09f, rng);
  }
  needle_cluster(trunk, wash, spine.back() + Vec2{0, 6}, height * 0.1f, rng);
  // Blurred once, after the last cluster has been added, and painted first so the crisp needles
  // and wood lie over it.
  wash.mask.blur(3);
  wash.paint_onto(c, ink, 0.5f, Blend::multiply);
  trunk.paint_onto(c, ink, 0.92f, Blend::multiply);
}

// Grows the tree from a work list instead of recursion: each limb is drawn, then its children are
// queued from its end point.
void paint_bare_tree(Canvas& c, Vec2 root, float height, float lean, Rgb ink, uint32_t seed) {
  SeededRng rng(seed);
  Layer l(root, height * 1.1f);
  struct Limb {
    Vec2 from;
    float angle, len, width;
    int depth;
  };
  // The trunk starts at -pi / 2, which is straight up, turned by lean in radians.
  std::vector<Limb> todo{{root, -kPi / 2 + lean, height * 0.45f, height * 0.05f, 0}};
  while (!todo.empty()) {
    // Has to be a copy: the entry is removed at once, and the pushes below may move the vector's
    // storage.
    const Limb b = todo.back();
    todo.pop_back();
    // The middle and the end are jittered separately from the same base angle, which gives each
    // limb a bend.
    const Vec2 mid = b.from + polar(b.len * 0.5f, b.angle + rnd(rng, -0.2f, 0.2f));
    const Vec2 end = b.from + polar(b.len, b.angle + rnd(rng, -0.15f, 0.15f));
    Brush br = brush(b.width, 0.3f, rng.next_u32());
    br.start_width = 1.0f;
    br.end_width = 0.6f;
    br.taper_out = 0.5f;
    brush_stroke(l.mask, l.local(smooth(Path{b.from, mid, end}, 8)), br);
    // Ends the growth: limbs exist at depths 0 to 4 only. Widths shrink by 0.62 a level with a
    // floor of 1, so a height of 300 gives 15, 9.3, 5.8, 3.6 and 2.2.
    if (b.depth < 4) {
      const int kids = 2 + int(rng.index(2));
      for (int k = 0; k < kids; ++k)
        todo.push_back({end, b.angle + rnd(rng, -0.75f, 0.75f), b.len * rnd(rng, 0.55f, 0.75f),
                        std::max(1.0f, b.width * 0.62f), b.depth + 1});
    }
  }
  l.paint_onto(c, ink, 0.9f, Blend::multiply);
}

// base is the middle of the floor line, and all proportions are fractions of w, so the building
// scales as a whole.
void paint_pavilion(Canvas& c, Vec2 base, float w, Rgb ink, uint32_t seed) {
  SeededRng rng(seed);
  Layer l(base.x - w, base.y - w * 1.1f, base.x + w, base.y + w * 0.1f);
  const float pillar_h = w * 0.42f, eave_y = base.y - pillar_h;
  // Roof with upturned eaves.
  Path roof = smooth(Path{{base.x - w * 0.62f, eave_y - w * 0.1f}, {base.x - w * 0.42f, eave_y - w * 0.04f},
                          {base.x - w * 0.12f, eave_y - w * 0.2f}, {base.x, eave_y - w * 0.42f}}, 8);
  // The roof points run from the left eave to the apex. Walking them backwards, mirrored about
  // base.x, continues the outline down to the right eave: with base.x at 500, x = 438 becomes 562.
  // The two points after that close the underside from right to left.
  Path right = roof;
  for (auto it = roof.rbegin(); it != roof.rend(); ++it) right.push_back({2 * base.x - it->x, it->y});
  right.push_back({base.x + w * 0.5f, eave_y + w * 0.02f});
  right.push_back({base.x - w * 0.5f, eave_y + w * 0.02f});
  fill_polygon(l.mask, l.local(right), 0.95f);
  fill_disc(l.mask, l.local({base.x, eave_y - w * 0.45f}), w * 0.03f);
  for (float px : {-0.36f, 0.36f, -0.12f, 0.12f}) {
    // Squaring drops the sign: 0.36 gives 0.13 and a thick outer pillar, 0.12 gives 0.014 and a
    // thin inner one.
    Brush b = brush(px * px > 0.05f ? w * 0.035f : w * 0.022f, 0.15f, rng.next_u32());
    b.start_width = 1;
    b.end_width = 1;
    brush_stroke(l.mask, l.local(Path{{base.x + px * w, eave_y}, {base.x + px * w, base.y - w * 0.04f}}), b);
  }
  Brush rail = brush(w * 0.025f, 0.2f, rng.next_u32());
  brush_stroke(l.mask, l.local(wobble_line({base.x - w * 0.4f, base.y - w * 0.13f}, {base.x + w * 0.4f, base.y - w * 0.13f}, 4, 1, rng)), rail);
  fill_polygon(l.mask, l.local(Path{{base.x - w * 0.5f, base.y - w * 0.04f}, {base.x + w * 0.5f, base.y - w * 0.04f},
                                    {base.x + w * 0.56f, base.y + w * 0.03f}, {base.x - w * 0.56f, base.y + w * 0.03f}}), 0.8f);
  // Applied once all shapes are in the mask, so the whole building is treated alike.
  l.weather(0.35f, seed);
  l.paint_onto(c, ink, 0.82f, Blend::multiply);
}

// Uses two layers over the same box, one for the ink and one for the accent colour, because a
// layer is painted in a single colour.
void paint_hall(Canvas& c, Vec2 base, float w, Rgb ink, Rgb accent, uint32_t seed) {
  SeededRng rng(seed);
  Layer l(base.x - w, base.y - w, base.x + w, base.y + w * 0.1f);
  Layer red(base.x - w, base.y - w, base.x + w, base.y + w * 0.1f);
  // Draws one hipped tier: cy is the eave line, half the half width, rise the height. It is built
  // by mirroring the left side, and takes one draw from the shared generator for its ridge line.
  auto roof = [&](float cy, float half, float rise) {
    Path left = smooth(Path{{base.x - half * 1.12f, cy - rise * 0.35f}, {base.x - half * 0.9f, cy},
                            {base.x - half * 0.5f, cy - rise * 0.45f}, {base.x - half * 0.35f, cy - rise}}, 8);
    Path all = left;
    for (auto it = left.rbegin(); it != left.rend(); ++it) all.push_back({2 * base.x - it->x, it->y});
    all.push_back({base.x + half * 0.92f, cy + rise * 0.12f});
    all.push_back({base.x - half * 0.92f, cy + rise * 0.12f});
    fill_polygon(l.mask, l.local(all), 0.95f);
    Brush ridge = brush(rise * 0.12f, 0.2f, rng.next_u32());
    brush_stroke(l.mask, l.local(Path{{base.x - half * 0.38f, cy - rise}, {base.x + half * 0.38f, cy - rise}}), ridge);
  };
  const float wall_h = w * 0.28f;
  // Walls and columns, doors in muted red.
  Brush line = brush(w * 0.012f + 1, 0.2f, rng.next_u32());
  line.start_width = line.end_width = 1;
  // Seven columns stand 0.14 w apart, from -0.42 w to 0.42 w, so the one at i = 3 is on the centre
  // line.
  for (int i = 0; i <= 6; ++i) {
    const float x = base.x - w * 0.42f + i * w * 0.14f;
    brush_stroke(l.mask, l.local(Path{{x, base.y - wall_h}, {x, base.y - w * 0.05f}}), line);
    // Bay i lies between columns i and i + 1, so bays 2 and 3 are the pair meeting at the centre.
    // The doors are inset by 3 pixels on each side, which needs w above about 43 to leave any
    // door.
    if (i < 6 && i >= 2 && i <= 3)
      fill_polygon(red.mask, red.local(Path{{x + 3, base.y - wall_h * 0.85f}, {x + w * 0.14f - 3, base.y - wall_h * 0.85f},
                                            {x + w * 0.14f - 3, base.y - w * 0.06f}, {x + 3, base.y - w * 0.06f}}), 0.85f);
  }
  roof(base.y - wall_h, w * 0.5f, w * 0.16f);
  // The upper tier is smaller and its eave sits 0.2 w above the lower one. The top ends 0.61 w
  // above the base, within the layer's box.
  roof(base.y - wall_h - w * 0.2f, w * 0.33f, w * 0.13f);
  // Terrace and steps.
  fill_polygon(l.mask, l.local(Path{{base.x - w * 0.56f, base.y - w * 0.05f}, {base.x + w * 0.56f, base.y - w * 0.05f},
                                    {base.x + w * 0.6f, base.y}, {base.x - w * 0.6f, base.y}}), 0.75f);
  // Each step is wider and lower than the last, down to 0.05 w below the base; the box reaches 0.1
  // w below it.
  for (int s = 0; s < 3; ++s)
    brush_stroke(l.mask, l.local(Path{{base.x - w * (0.1f + 0.03f * s), base.y + s * w * 0.025f},
                                      {base.x + w * (0.1f + 0.03f * s), base.y + s * w * 0.025f}}), line);
  red.paint_onto(c, accent, 0.75f, Blend::multiply);
  l.weather(0.35f, seed);
  l.paint_onto(c, ink, 0.82f, Blend::multiply);
}

void paint_gate_arch(Canvas& c, Vec2 base, float w, Rgb ink, Rgb accent, uint32_t seed) {
  SeededRng rng(seed);
  Layer l(base.x - w, base.y - w * 1.2f, base.x + w, base.y + w * 0.1f);
  Layer red(base.x - w, base.y - w * 1.2f, base.x + w, base.y + w * 0.1f);
  // The eave line of the middle roof; the beams, pillars and side roofs are placed from it.
  const float top = base.y - w * 0.78f;
  for (float px : {-0.42f, -0.16f, 0.16f, 0.42f}) {
    Brush b = brush(w * 0.05f, 0.25f, rng.next_u32());
    b.start_width = b.end_width = 1;
    // The outer pillars start 0.12 w lower, matching the lower side roofs they carry.
    const float h = std::fabs(px) < 0.2f ? 0.0f : w * 0.12f;
    brush_stroke(l.mask, l.local(Path{{base.x + px * w, top + h}, {base.x + px * w, base.y}}), b);
  }
  Brush beam = brush(w * 0.05f, 0.2f, rng.next_u32());
  beam.start_width = beam.end_width = 1;
  brush_stroke(l.mask, l.local(Path{{base.x - w * 0.5f, top + w * 0.16f}, {base.x + w * 0.5f, top + w * 0.16f}}), beam);
  brush_stroke(l.mask, l.local(Path{{base.x - w * 0.22f, top + w * 0.02f}, {base.x + w * 0.22f, top + w * 0.02f}}), beam);
  // The accent panel fills the gap between the two beams, whose centre lines are at 0.02 w and
  // 0.16 w.
  fill_polygon(red.mask, red.local(Path{{base.x - w * 0.12f, top + w * 0.04f}, {base.x + w * 0.12f, top + w * 0.04f},
                                        {base.x + w * 0.12f, top + w * 0.14f}, {base.x - w * 0.12f, top + w * 0.14f}}));
  // One small roof around cx with its eave at cy. The curve runs left to right over the top, and
  // the two added points bring the outline back along the underside.
  auto cap = [&](float cx, float half, float cy) {
    Path p = smooth(Path{{cx - half * 1.25f, cy - half * 0.25f}, {cx - half, cy}, {cx - half * 0.6f, cy - half * 0.28f},
                         {cx, cy - half * 0.42f}, {cx + half * 0.6f, cy - half * 0.28f}, {cx + half, cy}, {cx + half * 1.25f, cy - half * 0.25f}}, 6);
    p.push_back({cx + half, cy + half * 0.08f});
    p.push_back({cx - half, cy + half * 0.08f});
    fill_polygon(l.mask, l.local(p), 0.95f);
  };
  cap(base.x, w * 0.28f, top);
  // The side roofs are centred on the outer pillars, while the middle one spans both inner
  // pillars.
  cap(base.x - w * 0.42f, w * 0.14f, top + w * 0.12f);
  cap(base.x + w * 0.42f, w * 0.14f, top + w * 0.12f);
  red.paint_onto(c, accent, 0.8f, Blend::multiply);
  l.weather(0.35f, seed);
  l.paint_onto(c, ink, 0.82f, Blend::multiply);
}

void paint_boat(Canvas& c, Vec2 at, float w, Rgb ink, uint32_t seed) {
  SeededRng rng(seed);
  Layer l(at.x - w, at.y - w, at.x + w, at.y + w * 0.3f);
  Path hull = smooth(Path{{at.x - w * 0.5f, at.y - w * 0.08f}, {at.x - w * 0.2f, at.y + w * 0.04f},
                          {at.x + w * 0.25f, at.y + w * 0.04f}, {at.x + w * 0.5f, at.y - w * 0.1f}}, 8);
  Path top = smooth(Path{{at.x + w * 0.5f, at.y - w * 0.1f}, {at.x + w * 0.1f, at.y - w * 0.02f},
                         {at.x - w * 0.5f, at.y - w * 0.08f}}, 8);
  // The hull curve runs left to right and the deck curve right to left, so joining them makes one
  // closed outline. With both in the same direction the polygon would cross itself.
  hull.insert(hull.end(), top.begin(), top.end());
  fill_polygon(l.mask, l.local(hull), 0.9f);
  // A boatman in a straw hat with his pole.
  fill_polygon(l.mask, l.local(Path{{at.x - w * 0.06f, at.y - w * 0.22f}, {at.x + w * 0.08f, at.y - w * 0.22f},
                                    {at.x + w * 0.005f, at.y - w * 0.29f}}));
  fill_ellipse(l.mask, l.local({at.x, at.y - w * 0.13f}), w * 0.035f, w * 0.09f, 0.1f, 0.9f);
  Brush pole = brush(std::max(1.0f, w * 0.012f), 0.1f, rng.next_u32());
  pole.start_width = pole.end_width = 1;
  brush_stroke(l.mask, l.local(Path{{at.x + w * 0.22f, at.y - w * 0.42f}, {at.x - w * 0.1f, at.y + w * 0.2f}}), pole);
  l.paint_onto(c, ink, 0.85f, Blend::multiply);
  // Painted after the boat, so the ripples lie over the hull and pole. They take their own seed
  // and leave this generator alone.
  paint_ripples(c, at + Vec2{0, w * 0.1f}, w * 1.2f, 3, ink, seed + 1);
}

void paint_crane(Canvas& c, Vec2 at, float span, float heading, Rgb ink, uint32_t seed) {
  SeededRng rng(seed);
  Layer l(at, span);
  Layer red(at, span);
  // Maps the bird's own axes to the canvas: x runs from tail to beak, y across the wings, both in
  // units of span, then turned by heading.
  auto P = [&](float x, float y) { return at + rotated(Vec2{x * span, y * span}, heading); };
  // Drawn once, before the loop, so both wings match. The wing tips end between 0.35 and 0.75 of
  // span to each side.
  const float beat = rnd(rng, -0.15f, 0.25f);
  // Wings: a long, dark-tipped sweep on each side.
  for (float side : {-1.0f, 1.0f}) {
    Path wing = smooth(Path{P(-0.05f, 0), P(-0.12f, side * 0.2f), P(-0.02f, side * (0.42f + beat)),
                            P(0.1f, side * (0.5f + beat)), P(0.1f, side * 0.25f), P(0.07f, 0)}, 6);
    fill_polygon(l.mask, l.local(wing), 0.35f);
    Brush tip = brush(span * 0.05f, 0.35f, rng.next_u32());
    brush_stroke(l.mask, l.local(Path{P(-0.06f, side * 0.3f), P(0.0f, side * (0.44f + beat)), P(0.1f, side * (0.5f + beat))}), tip);
  }
  Brush body = brush(span * 0.07f, 0.05f, rng.next_u32());
  body.start_width = 0.8f;
  brush_stroke(l.mask, l.local(Path{P(-0.2f, 0), P(0.12f, 0)}), body, 0.5f);
  Brush neck = brush(span * 0.022f, 0.05f, rng.next_u32());
  neck.start_width = 1;
  brush_stroke(l.mask, l.local(smooth(Path{P(0.1f, 0), P(0.28f, -0.02f), P(0.42f, 0.0f)}, 6)), neck);
  // The beak continues from the neck's last point. Its brush seed is fixed, so it takes nothing
  // from the generator.
  brush_stroke(l.mask, l.local(Path{P(0.42f, 0), P(0.5f, 0.01f)}), brush(span * 0.012f, 0, 3));
  fill_disc(red.mask, red.local(P(0.41f, -0.012f)), span * 0.02f);
  Brush legs = brush(span * 0.012f, 0.05f, rng.next_u32());
  brush_stroke(l.mask, l.local(Path{P(-0.2f, 0.01f), P(-0.5f, 0.03f)}), legs);
  brush_stroke(l.mask, l.local(Path{P(-0.2f, -0.01f), P(-0.48f, -0.02f)}), legs);
  l.paint_onto(c, ink, 0.9f, Blend::multiply);
  // Goes on after the ink so the head patch is not covered by the neck.
  red.paint_onto(c, hex(0xb83a2a), 0.9f);
}

void paint_moon(Canvas& c, Vec2 at, float radius, Rgb light, float glow) {
  // The halo's layer is much larger than its disc to give the blur room: for a radius of 100, a
  // disc of 160 blurred by 55 in a layer sized 320.
  Layer halo(at, radius * 3.2f), disc(at, radius * 1.2f);
  fill_disc(halo.mask, halo.local(at), radius * 1.6f, 1.0f);
  halo.mask.blur(int(radius * 0.55f));
  fill_disc(disc.mask, disc.local(at), radius, 1.0f);
  // The glow goes down first, and the sharp disc over it.
  halo.paint_onto(c, light, glow);
  disc.paint_onto(c, light, 0.9f);
}

void paint_ripples(Canvas& c, Vec2 at, float width, int lines, Rgb ink, uint32_t seed) {
  SeededRng rng(seed);
  // The lines sit 8 apart, starting 6 below at, and the box grows by 10 per line, so it keeps
  // ahead of them. Sideways a line reaches at most 0.6 of width.
  Layer l(at.x - width, at.y - 20, at.x + width, at.y + 20 + lines * 10);
  for (int i = 0; i < lines; ++i) {
    // Lines shorten as they come nearer; the factor stays positive for up to 7 lines.
    const float half = width * rnd(rng, 0.15f, 0.4f) * (1.0f - 0.15f * i);
    const Vec2 m = at + Vec2{rnd(rng, -width * 0.2f, width * 0.2f), 6.0f + i * 8.0f};
    Brush b = brush(1.6f, 0.4f, rng.next_u32());
    b.start_width = 0.3f;
    brush_stroke(l.mask, l.local(wobble_line(m - Vec2{half, 0}, m + Vec2{half, 0}, 5, 1.2f, rng)), b);
  }
  l.paint_onto(c, ink, 0.5f, Blend::multiply);
}

// Grows all the wood first and collects places for flowers in tips, then draws the flowers.
// Blossom size thus depends on the whole branch's len, not on the twig that carries it.
void paint_plum_branch(Canvas& c, Vec2 from, float len, float heading, Rgb ink, Rgb blossom, uint32_t seed) {
  SeededRng rng(seed);
  Layer wood(from, len * 1.1f), petals(from, len * 1.1f), hearts(from, len * 1.1f);
  std::vector<Vec2> tips;
  struct Twig {
    Vec2 p;
    float a, len, w;
    int depth;
  };
  std::vector<Twig> todo{{from, heading, len * 0.5f, len * 0.035f, 0}};
  while (!todo.empty()) {
    const Twig t = todo.back();
    todo.pop_back();
    Path p{t.p};
    float a = t.a;
    Vec2 q = t.p;
    for (int k = 0; k < 4; ++k) {
      // The turn adds to the previous direction, so the bends build up along the twig.
      a += rnd(rng, -0.45f, 0.45f);  // plum wood turns sharply
      q = q + polar(t.len / 4, a);
      p.push_back(q);
    }
    Brush b = brush(t.w, 0.5f, rng.next_u32());
    b.start_width = 1;
    b.end_width = 0.5f;
    brush_stroke(wood.mask, wood.local(p), b);
    tips.push_back(q);
    // Starts at 1 because point 0 lies on the parent twig. The end point was added above and may
    // be picked again here, giving it two flowers.
    for (size_t k = 1; k < p.size(); ++k)
      if (rng.randf() < 0.45) tips.push_back(p[k]);
    // Two children per twig down to depth 3 make 1 + 2 + 4 + 8 = 15 twigs. Children sprout from a
    // random point after the start and set off from the parent's final direction.
    if (t.depth < 3)
      for (int k = 0; k < 2; ++k)
        todo.push_back({p[1 + rng.index(p.size() - 1)], a + rnd(rng, -0.9f, 0.9f), t.len * 0.6f,
                        std::max(1.2f, t.w * 0.6f), t.depth + 1});
  }
  const float r = len * 0.028f;
  for (const Vec2& tip : tips) {
    const Vec2 centre = tip + Vec2{rnd(rng, -r, r), rnd(rng, -r, r)};
    // A bud is one small disc; the continue skips its petals and stamens.
    if (rng.randf() < 0.3) {  // a bud
      fill_disc(petals.mask, petals.local(centre), r * 0.45f);
      continue;
    }
    // Five petals repeat every 2 pi / 5, about 1.257, so this range covers practically every
    // distinct orientation.
    const float turn = rnd(rng, 0, 1.25f);
    // Petal centres are about 0.73 r apart and each petal has a radius of 0.55 r, so they overlap
    // into one flower.
    for (int k = 0; k < 5; ++k)
      fill_disc(petals.mask, petals.local(centre + polar(r * 0.62f, turn + k * 2 * kPi / 5)), r * 0.55f, 0.9f);
    for (int k = 0; k < 6; ++k) {
      const Vec2 d = polar(r * 0.55f, k * kPi / 3 + turn);
      brush_stroke(hearts.mask, hearts.local(Path{centre, centre + d}), brush(1.1f, 0, 5));
      fill_disc(hearts.mask, hearts.local(centre + d), 1.4f);
    }
  }
  wood.paint_onto(c, ink, 0.9f, Blend::multiply);
  petals.paint_onto(c, blossom, 0.85f, Blend::multiply);
  hearts.paint_onto(c, ink, 0.7f, Blend::multiply);
}

void paint_lotus(Canvas& c, Vec2 at, float size, uint32_t seed) {
  SeededRng rng(seed);
  Layer pads(at, size * 1.6f), veins(at, size * 1.6f), flower(at, size * 1.6f), stems(at, size * 1.6f);
  for (int i = 0; i < 3; ++i) {
    const Vec2 p = at + Vec2{rnd(rng, -size, size), rnd(rng, -size * 0.2f, size * 0.4f)};
    const float r = size * rnd(rng, 0.4f, 0.6f);
    // Pads are flattened to 0.38 of their width, as if seen from low over the water.
    fill_ellipse(pads.mask, pads.local(p), r, r * 0.38f, rnd(rng, -0.1f, 0.1f), 0.8f);
    for (int k = 0; k < 9; ++k) {
      const float a = k * 2 * kPi / 9;
      // The veins use the same flattening, 0.34 against 0.9, and so stop evenly just inside the
      // rim.
      brush_stroke(veins.mask, veins.local(Path{p, p + Vec2{std::cos(a) * r * 0.9f, std::sin(a) * r * 0.34f}}), brush(1.5f, 0.2f, rng.next_u32()));
    }
    brush_stroke(stems.mask, stems.local(Path{p, p + Vec2{rnd(rng, -8, 8), size * 0.9f}}), brush(2.2f, 0.3f, rng.next_u32()));
  }
  const Vec2 bloom = at + Vec2{size * 0.2f, -size * 0.8f};
  brush_stroke(stems.mask, stems.local(smooth(Path{bloom, bloom + Vec2{-6, size * 0.5f}, at + Vec2{0, size * 0.9f}}, 6)), brush(2.6f, 0.3f, rng.next_u32()));
  // Five petals fan out around straight up, about 24 degrees apart. Their length falls from 0.42
  // of size in the middle to 0.34 at the sides, and the outermost pair is filled paler.
  for (int k = -2; k <= 2; ++k) {
    const float a = -kPi / 2 + k * 0.42f;
    const Vec2 tip = bloom + polar(size * (0.42f - 0.04f * std::abs(k)), a);
    Path petal = smooth(Path{bloom + Vec2{0, 4}, bloom + polar(size * 0.22f, a - 0.35f), tip, bloom + polar(size * 0.22f, a + 0.35f), bloom + Vec2{0, 4}}, 6);
    fill_polygon(flower.mask, flower.local(petal), std::abs(k) == 2 ? 0.55f : 0.8f);
  }
  pads.paint_onto(c, hex(0x5d7a52), 0.55f, Blend::multiply);
  veins.paint_onto(c, hex(0x33422c), 0.45f, Blend::multiply);
  stems.paint_onto(c, hex(0x3b4a33), 0.7f, Blend::multiply);
  flower.paint_onto(c, hex(0xd98c8c), 0.75f, Blend::multiply);
}

void paint_leaf_tree(Canvas& c, Vec2 root, float height, Rgb ink, Rgb leaves, uint32_t seed) {
  SeededRng rng(seed);
  // The tree uses seed + 1 and its own generator, so changes to its growth do not move the leaves.
  paint_bare_tree(c, root, height, rnd(rng, -0.2f, 0.2f), ink, seed + 1);
  Layer dots(root, height * 1.1f);
  for (int i = 0; i < 220; ++i) {
    // The square root spreads the leaves evenly over the disc; without it they would crowd the
    // centre. A draw of 0.25 gives half the radius, which encloses a quarter of the area.
    const float a = rnd(rng, 0, 2 * kPi), d = std::sqrt(rng.randf()) * height * 0.42f;
    // The crown is centred 0.72 of the height above the root and is wider than tall. Leaf centres
    // stay between about 0.40 and 1.04 of the height, inside the layer's 1.1.
    const Vec2 p = root + Vec2{0, -height * 0.72f} + Vec2{std::cos(a) * d * 1.2f, std::sin(a) * d * 0.75f};
    fill_ellipse(dots.mask, dots.local(p), height * 0.02f, height * 0.012f, rnd(rng, 0, kPi), rnd(rng, 0.4f, 0.9f));
  }
  dots.paint_onto(c, leaves, 0.8f, Blend::multiply);
}

void paint_snowfall(Canvas& c, int flakes, Rgb snow, uint32_t seed) {
  SeededRng rng(seed);
  for (int i = 0; i < flakes; ++i) {
    const Vec2 p{rnd(rng, 0, float(c.width())), rnd(rng, 0, float(c.height()))};
    // Each flake gets a small layer of its own, big enough for the largest radius of 3.2, so the
    // cost follows the number of flakes and not the canvas size. Overlapping flakes build up.
    Layer l(p, 6);
    fill_disc(l.mask, l.local(p), rnd(rng, 1.2f, 3.2f), rnd(rng, 0.5f, 0.9f));
    l.paint_onto(c, snow, 0.85f);
  }
}

}  // namespace kh::art
