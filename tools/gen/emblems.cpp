// The twelve clan emblems: round or square seals of paper and ink, one subject each, drawn to
// read at the 220 pixels of the founding screen's grid.
#include <cmath>
#include <functional>

#include "art/craft.hpp"
#include "art/jobs.hpp"
#include "art/paper.hpp"
#include "art/raster.hpp"

using namespace kh::art;

namespace {

// Twice the 220 pixels at which the emblems are shown. The figures use fixed coordinates around
// kMid, so they do not follow a change of size.
constexpr int kN = 440;
constexpr float kPi = 3.14159265f;
constexpr Vec2 kMid{220, 220};
constexpr Rgb kOchre = hex(0xb0823e);

// Everything of an emblem is drawn in one of three inks: black, red or a warm wash.
struct Emblem {
  // These hold coverage only; the colours come in make_emblem, which paints wash, then ink, then
  // red. A figure may therefore fill its masks in whatever order suits it: red still ends up over
  // black, and the wash under both.
  Mask ink{kN, kN}, red{kN, kN}, wash{kN, kN};
};

// Only paths of three or more points are smoothed; two points stay a straight stroke. Calls that
// give no seed share seed 1.
void line(Mask& m, const Path& p, float width, float dryness = 0.15f, uint32_t seed = 1) {
  brush_stroke(m, p.size() > 2 ? smooth(p, 10) : p, brush(width, dryness, seed));
}

void crane(Emblem& e) {
  // In flight: both wings raised, black-tipped; the neck stretched forward to a red crown.
  for (float side : {-1.0f, 1.0f}) {
    // Multiplying the offsets by side mirrors the wing about x = 220: the roots fall at 210 and
    // 230, the tips at 80 and 360.
    const Vec2 root{220 + side * 10, 235};
    const Path wing{root, {220 + side * 70, 130}, {220 + side * 140, 95}, {220 + side * 120, 170}, {220 + side * 40, 250}};
    fill_polygon(e.wash, smooth(wing, 6));
    // The broad brush follows just the three outer points, which blackens the tip; the thin one
    // then outlines the whole wing.
    brush_stroke(e.ink, smooth(Path{{220 + side * 70, 130}, {220 + side * 140, 95}, {220 + side * 120, 170}}, 6), brush(18, 0.3f, 9));
    brush_stroke(e.ink, smooth(wing, 6), brush(4, 0.1f, 10));
  }
  fill_ellipse(e.wash, {220, 255}, 26, 62, 0.0f);
  brush_stroke(e.ink, arc({220, 255}, 26, 62, 0, 2 * kPi, 40), brush(5, 0.05f, 11));
  line(e.ink, {{220, 200}, {222, 165}, {220, 128}}, 9, 0.05f);      // neck
  fill_disc(e.ink, {220, 120}, 12);
  // The crown overlaps the black head and stays visible because red is painted after ink.
  fill_disc(e.red, {220, 110}, 7);
  line(e.ink, {{220, 124}, {221, 88}}, 4, 0);                       // beak
  fill_polygon(e.ink, Path{{204, 305}, {236, 305}, {220, 330}});    // tail
  line(e.ink, {{214, 312}, {206, 372}}, 4, 0);                      // legs trailing
  line(e.ink, {{226, 312}, {234, 372}}, 4, 0);
}

void qilin(Emblem& e) {
  // A walking beast: arched body, four legs, a single horn, a curling flame of a tail.
  Path body{{120, 250}, {170, 205}, {250, 200}, {310, 230}};
  line(e.ink, body, 46, 0.1f);
  fill_ellipse(e.wash, {215, 235}, 100, 38, -0.08f);
  line(e.ink, {{305, 228}, {330, 180}, {350, 150}}, 30);          // neck
  fill_ellipse(e.ink, {358, 142}, 30, 20, 0.3f);                 // head
  line(e.ink, {{360, 125}, {372, 92}, {388, 78}}, 8, 0.05f);     // horn
  line(e.red, {{340, 150}, {318, 170}, {300, 162}, {286, 180}}, 10);  // mane
  for (float x : {140.0f, 175.0f, 265.0f, 300.0f}) line(e.ink, {{x, 250}, {x + 6, 300}, {x - 4, 330}}, 12, 0.2f);
  Path tail;
  // The tail makes 1.3 turns while its radius shrinks from 28 to nothing and its centre drifts up
  // and left, so it starts near (133, 216) and curls in to end at exactly (70, 140).
  for (int i = 0; i <= 30; ++i) {
    const float t = i / 30.0f, a = kPi * 0.2f + t * 2.6f * kPi;
    tail.push_back({110 - 40 * t + 28 * (1 - t) * std::cos(a), 200 - 60 * t + 28 * (1 - t) * std::sin(a)});
  }
  brush_stroke(e.red, tail, brush(12, 0.2f, 3));
  for (int k = 0; k < 6; ++k) fill_disc(e.ink, {170.0f + k * 22, 226.0f + (k % 2) * 10}, 6);  // scales
}

void bamboo(Emblem& e) {
  for (float x : {180.0f, 255.0f}) {
    for (int k = 0; k < 4; ++k) {
      // Segments start every 68 pixels but are 62 long, and the gap of 6 makes the joint. Each
      // begins 3 pixels further left than the one above, which gives the stalk its lean.
      const float y0 = 90 + k * 68, y1 = y0 + 62;
      Brush b = brush(x < 200 ? 24 : 18, 0.25f, uint32_t(k + x));
      // Nearly full width at both ends keeps the segments blunt, as cut cane, where a leaf tapers
      // to a point.
      b.start_width = b.end_width = 0.9f;
      brush_stroke(e.ink, Path{{x - k * 3.0f, y0}, {x - k * 3.0f - 2, y1}}, b);
    }
  }
  for (int k = 0; k < 5; ++k) {
    // Even leaves leave the left stalk at x 185 and point left, odd ones leave the right stalk at
    // 257 and point right, each 50 pixels lower than the last.
    const Vec2 from{185.0f + (k % 2) * 72, 130.0f + k * 50};
    const float dir = (k % 2) ? 1.0f : -1.0f;
    Brush leaf = brush(22, 0.05f, uint32_t(40 + k));
    leaf.start_width = 0.2f;
    leaf.taper_in = 0.3f;
    leaf.taper_out = 0.7f;
    brush_stroke(e.ink, smooth(Path{from, from + Vec2{dir * 50, -14}, from + Vec2{dir * 110, 8}}, 8), leaf);
  }
}

void ding(Emblem& e) {
  fill_polygon(e.ink, smooth(Path{{120, 190}, {130, 270}, {220, 305}, {310, 270}, {320, 190}}, 8));
  line(e.ink, {{105, 185}, {335, 185}}, 16, 0.05f);
  for (float x : {150.0f, 290.0f}) {  // upright handles
    line(e.ink, {{x - 16, 185}, {x - 16, 130}, {x + 16, 130}, {x + 16, 185}}, 10, 0.05f);
  }
  // The feet splay by a quarter of their distance from the middle: the outer legs move 17.5 pixels
  // outwards and the centre one stays upright.
  for (float x : {150.0f, 220.0f, 290.0f}) line(e.ink, {{x, 290}, {x + (x - 220) * 0.25f, 360}}, 16, 0.15f);
  // Cast pattern bands in red on the belly.
  line(e.red, {{150, 225}, {290, 225}}, 6, 0.1f);
  // Five rings 28 apart run from x 164 to 276, centred on 220 like the vessel.
  for (int k = 0; k < 5; ++k) stroke_ring(e.red, {164.0f + k * 28, 250}, 8, 3);
}

void gourd(Emblem& e) {
  fill_disc(e.wash, {220, 168}, 52);
  fill_disc(e.wash, {220, 275}, 88);
  // Fills out the waist, where the two bulbs overlap only from y 187 (275 - 88) to 220 (168 + 52).
  // The cord is tied at the foot of that overlap.
  fill_ellipse(e.wash, {220, 215}, 30, 30);
  stroke_ring(e.ink, {220, 168}, 52, 7);
  stroke_ring(e.ink, {220, 275}, 88, 8);
  line(e.red, {{182, 218}, {220, 228}, {258, 218}}, 12, 0.1f);  // the cord at the waist
  line(e.ink, {{220, 118}, {228, 92}, {246, 80}}, 9);
  fill_ellipse(e.ink, {272, 98}, 30, 14, -0.4f);
}

void coin(Emblem& e) {
  stroke_ring(e.ink, kMid, 150, 18);
  stroke_ring(e.ink, kMid, 120, 5);
  stroke_round_rect(e.ink, 180, 180, 80, 80, 4, 12);
  // Radius 118 takes the wash up to the inner ring at 120, leaving the band between the rings in
  // the paper's colour.
  fill_disc(e.wash, kMid, 118);
  // Four strokes where the coin's characters stand.
  line(e.ink, {{205, 118}, {235, 118}}, 12);
  line(e.ink, {{220, 300}, {220, 335}}, 12);
  line(e.ink, {{112, 205}, {130, 235}}, 12);
  line(e.ink, {{310, 205}, {328, 235}}, 12);
}

void plum(Emblem& e) {
  line(e.ink, {{80, 360}, {150, 300}, {175, 240}, {250, 200}, {360, 110}}, 20, 0.45f, 5);
  line(e.ink, {{175, 240}, {160, 170}, {190, 110}}, 10, 0.4f, 6);
  // Petals sit 72 degrees apart around (230, 210), the first straight above it. Their centres are
  // about 52 pixels from each other and their radius is 40, so neighbours merge into one flower.
  for (int k = 0; k < 5; ++k) fill_disc(e.red, kMid + polar(44, k * 2 * kPi / 5 - kPi / 2) + Vec2{10, -10}, 40);
  for (int k = 0; k < 8; ++k) {
    const Vec2 d = polar(30, k * kPi / 4);
    line(e.ink, {kMid + Vec2{10, -10}, kMid + Vec2{10, -10} + d}, 3, 0);
    fill_disc(e.ink, kMid + Vec2{10, -10} + d, 5);
  }
  for (const Vec2 bud : {Vec2{330, 130}, Vec2{185, 120}, Vec2{120, 320}}) fill_disc(e.red, bud, 16);
}

void mountain(Emblem& e) {
  fill_polygon(e.ink, Path{{70, 330}, {170, 150}, {215, 215}, {270, 110}, {380, 330}});
  fill_polygon(e.wash, Path{{60, 340}, {380, 340}, {380, 360}, {60, 360}});
  fill_disc(e.red, {330, 150}, 36);
  // Snow light on the peaks.
  Mask light(kN, kN);
  // Each patch starts at the summit of a peak in the ink polygon, (170, 150) and (270, 110), so
  // moving a peak means moving its snow too.
  fill_polygon(light, Path{{170, 150}, {190, 185}, {160, 200}});
  fill_polygon(light, Path{{270, 110}, {298, 165}, {255, 150}});
  // Thins ink already laid, so this has to follow the mountain polygon. Where light is 1 the ink
  // drops to 0.15 of its strength and the paper shows through; where it is 0 nothing changes.
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x) e.ink.at(x, y) *= 1.0f - 0.85f * light.get(x, y);
}

void chrysanthemum(Emblem& e) {
  for (int ring = 0; ring < 3; ++ring)
    for (int k = 0; k < 22; ++k) {
      // Petals are about 0.286 radians apart, and each ring turns by 0.14, about half of that, so
      // its petals show between those of the ring outside. The lengths are 130, 92 and 54.
      const float a = k * 2 * kPi / 22 + ring * 0.14f, len = 130 - ring * 38;
      Brush petal = brush(14 - ring * 3, 0.05f, uint32_t(ring * 40 + k));
      petal.start_width = 0.4f;
      petal.taper_out = 0.5f;
      brush_stroke(ring == 2 ? e.red : e.wash, Path{kMid + polar(len * 0.25f, a), kMid + polar(len, a)}, petal);
      // Inks only the last tenth of the petal, so the tips stand out against the pale wash.
      brush_stroke(e.ink, Path{kMid + polar(len * 0.9f, a), kMid + polar(len, a)}, brush(3, 0, 2));
    }
  fill_disc(e.ink, kMid, 22);
}

void cloud(Emblem& e) {
  // Ruyi cloud: three scrolls joined by a sweeping tail.
  auto curl = [&](Vec2 c, float r, float turn) {
    Path p;
    for (int i = 0; i <= 40; ++i) {
      // The scroll winds 1.1 turns inwards and stops at 0.28 of its radius, for example from 60 to
      // 16.8, which leaves an open eye in the middle.
      const float t = i / 40.0f, a = turn + t * 2.2f * kPi;
      p.push_back(c + polar(r * (1 - 0.72f * t), a));
    }
    brush_stroke(e.ink, p, brush(14, 0.1f, 4));
  };
  curl({170, 200}, 60, kPi * 0.5f);
  curl({270, 190}, 60, kPi * 0.5f);
  curl({220, 130}, 45, kPi * 0.5f);
  line(e.ink, {{110, 210}, {140, 280}, {230, 300}, {330, 330}}, 14, 0.3f);
  fill_disc(e.wash, {220, 215}, 95);
}

void koi(Emblem& e) {
  // The path ends on the point it began with, because the same points also guide the outline
  // stroke, which would otherwise leave the fish open at the tail.
  Path body = smooth(Path{{110, 260}, {170, 185}, {270, 175}, {330, 215}, {285, 262}, {190, 280}, {110, 260}}, 8);
  fill_polygon(e.wash, body);
  brush_stroke(e.ink, body, brush(7, 0.1f, 8));
  // Both ends of the tail lie just inside the body's rear point at x 110, so the two shapes join
  // without a gap.
  fill_polygon(e.ink, smooth(Path{{118, 258}, {70, 200}, {82, 250}, {64, 310}, {118, 262}}, 6));  // tail
  fill_ellipse(e.red, {240, 210}, 40, 20, -0.1f);
  fill_ellipse(e.red, {180, 240}, 26, 14, 0.2f);
  fill_disc(e.ink, {305, 208}, 7);                                      // eye
  line(e.ink, {{230, 180}, {220, 140}, {190, 150}}, 10, 0.2f);            // dorsal fin
  line(e.ink, {{250, 262}, {250, 300}, {230, 300}}, 9, 0.2f);
  line(e.ink, {{330, 220}, {355, 232}}, 3, 0);                            // barbel
}

void pipa(Emblem& e) {
  fill_ellipse(e.wash, {205, 285}, 85, 100, -0.5f);
  fill_ellipse(e.ink, {205, 285}, 85, 100, -0.5f, 0.0f);
  Mask rim(kN, kN);
  stroke_ring(rim, {205, 285}, 90, 8);
  e.ink.merge(rim);
  line(e.ink, {{235, 215}, {320, 100}}, 24, 0.05f);  // neck
  fill_polygon(e.ink, Path{{312, 96}, {352, 70}, {366, 88}, {330, 116}});
  for (int k = 0; k < 4; ++k) line(e.red, {{322.0f + k * 10, 84.0f - k * 2}, {308.0f + k * 10, 66.0f - k * 2}}, 6, 0);
  // The strings draw together as they rise: 9 pixels apart across the belly, 3 at the top of the
  // neck.
  for (int k = 0; k < 4; ++k) line(e.ink, {{176.0f + k * 9, 330.0f - k * 5}, {322.0f + k * 3, 100.0f + k * 3}}, 2, 0);
  fill_ellipse(e.ink, {200, 280}, 12, 6, -0.5f);
}

// Lays the paper, frames it, lets draw fill an Emblem and then inks the result. The seed affects
// only the paper's grain, and the corners outside the seal's shape get no paper.
bool make_emblem(const std::string& path, const std::function<void(Emblem&)>& draw, bool square, uint32_t seed) {
  Canvas c(kN, kN);
  Mask ground(kN, kN);
  // Both shapes keep 16 pixels clear of the canvas edge, and the frames below are set inside them.
  if (square) fill_round_rect(ground, 16, 16, kN - 32, kN - 32, 26); else fill_disc(ground, kMid, kN / 2.0f - 16);
  fill_paper(c, ground, hex(0xeee4d0), seed);
  Mask frame(kN, kN);
  if (square) {
    stroke_round_rect(frame, 20, 20, kN - 40, kN - 40, 24, 10);
    stroke_round_rect(frame, 38, 38, kN - 76, kN - 76, 14, 3);
  } else {
    stroke_ring(frame, kMid, kN / 2.0f - 22, 10);
    stroke_ring(frame, kMid, kN / 2.0f - 40, 3);
  }
  c.paint(frame, kInkDeep, 0.9f);
  Emblem e;
  draw(e);
  // This order decides what covers what in all twelve figures. The wash is thin, at 0.35, so the
  // paper still shows through it.
  c.paint(e.wash, kOchre, 0.35f);
  c.paint(e.ink, kInkDeep, 0.92f);
  c.paint(e.red, kSelectRed, 0.92f);
  return c.save_png(path, true);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::tuple<std::string, std::function<void(Emblem&)>, bool>> emblems = {
      {"crane", crane, false}, {"qilin", qilin, false}, {"bamboo", bamboo, true}, {"ding", ding, true},
      {"gourd", gourd, false}, {"coin", coin, false}, {"plum", plum, false}, {"mountain", mountain, true},
      {"chrysanthemum", chrysanthemum, false}, {"cloud", cloud, true}, {"koi", koi, false}, {"pipa", pipa, true}};
  std::vector<Job> jobs;
  uint32_t seed = 500;
  // Each job holds its own copy of the drawing function and takes the next seed, crane 500 up to
  // pipa 511. A new emblem belongs at the end of the table, since one placed earlier would change
  // the paper of those after it.
  for (const auto& [id, draw, square] : emblems)
    jobs.push_back({"assets/ui/create_family/emblems_atlas_v1/emblem-" + id + ".png",
                    [draw = draw, square = square, s = seed++](const std::string& p) { return make_emblem(p, draw, square, s); }});
  return run_jobs(argc, argv, jobs);
}
