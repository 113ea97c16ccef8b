// The battle's six effect pictures (brush strokes on a transparent ground) and the small ink
// vignettes of the founder screen's rule cards and the action cards.
#include <cmath>
#include <functional>

#include "art/craft.hpp"
#include "art/jobs.hpp"
#include "art/paper.hpp"
#include "art/raster.hpp"
#include "art/scenery.hpp"
#include "core/rng.hpp"

using namespace kh::art;

namespace {

// The drawings below give their coordinates for an 800 pixel square with its middle at (400, 400);
// they do not scale if this changes.
constexpr int kE = 800;
constexpr float kPi = 3.14159265f;

// No paper is laid down first, unlike in vignette, so the ground shows wherever the drawing puts
// no ink.
bool effect(const std::string& path, const std::function<void(Canvas&)>& draw) {
  Canvas c(kE, kE);
  draw(c);
  return c.save_png(path, true);
}

void slash(Canvas& c) {
  Mask m(kE, kE);
  Brush b = brush(110, 0.55f, 1);
  b.start_width = 0.15f;
  b.taper_in = 0.25f;
  b.taper_out = 0.45f;
  // The points climb from lower left to upper right, since y grows downwards. The long taper_out
  // thins the end of the sweep more gradually than its start.
  brush_stroke(m, smooth(Path{{110, 660}, {300, 420}, {520, 250}, {700, 150}}, 16), b);
  c.paint(m, hex(0x1c1714), 0.92f);
}

void swirl(Canvas& c) {
  Mask m(kE, kE);
  Path spiral;
  for (int i = 0; i <= 220; ++i) {
    // As t goes from 0 to 1 the angle makes 3.2 turns and the radius grows from 20 to 350, which
    // leaves 50 pixels to the canvas edge for the brush's own width.
    const float t = i / 220.0f, a = t * 3.2f * 2 * kPi;
    spiral.push_back(Vec2{400, 400} + polar(20 + 330 * t, a));
  }
  Brush b = brush(60, 0.4f, 2);
  b.start_width = 0.2f;
  b.taper_in = 0.5f;
  b.taper_out = 0.2f;
  brush_stroke(m, spiral, b);
  c.paint(m, hex(0x2a2440), 0.9f);
}

void burst(Canvas& c) {
  kh::SeededRng rng(3);
  Mask ink(kE, kE), core(kE, kE);
  for (int i = 0; i < 34; ++i) {
    // Both lengths are measured from the middle: a ray starts at radius 60, hidden under the 120
    // disc drawn later, and ends between 140 and 360.
    const float a = float(rng.real_range(0, 2 * kPi)), len = float(rng.real_range(140, 360));
    Brush b = brush(float(rng.real_range(10, 34)), 0.3f, rng.next_u32());
    b.start_width = 1.0f;
    brush_stroke(ink, Path{Vec2{400, 400} + polar(60, a), Vec2{400, 400} + polar(len, a + float(rng.real_range(-0.1, 0.1)))}, b);
    // The drop lies 10 to 40 pixels past the ray's tip but keeps the untilted angle, so it falls
    // slightly beside the line of the ray.
    fill_disc(ink, Vec2{400, 400} + polar(len + float(rng.real_range(10, 40)), a), float(rng.real_range(4, 14)));
  }
  fill_disc(ink, {400, 400}, 120);
  fill_disc(core, {400, 400}, 95);
  // Blurring softens the red before it is painted. The core must go on after the ink, whose 0.9
  // opacity would otherwise nearly cover it, and its smaller radius (95 against 120) leaves a dark
  // rim.
  core.blur(12);
  c.paint(ink, hex(0x1c1714), 0.9f);
  c.paint(core, hex(0xc0301f), 0.95f);
}

void heal(Canvas& c) {
  // Each ring needs its own mask because colour and opacity change with k. From first to last the
  // radii grow from 90 by 45 to 338 by 165, while the brush narrows from 26 to 14 and the opacity
  // falls from 0.85 to 0.45.
  for (int k = 0; k < 5; ++k) {
    Mask m(kE, kE);
    Brush b = brush(26 - k * 3.0f, 0.35f, uint32_t(10 + k));
    b.taper_in = b.taper_out = 0.3f;
    // Stopping at 0.95 pi on both sides leaves a gap of 18 degrees, so the ring reads as a brush
    // stroke and not a closed ellipse.
    brush_stroke(m, arc({400, 430}, 90.0f + k * 62, 45.0f + k * 30, -kPi * 0.95f, kPi * 0.95f, 90), b);
    c.paint(m, k % 2 ? hex(0x5f8f7a) : hex(0x7fb39a), 0.85f - k * 0.1f);
  }
}

void guard(Canvas& c) {
  Mask m(kE, kE);
  // The two frames and the seal share the middle of the canvas: 170 + 460 / 2, 230 + 340 / 2 and
  // 370 + 60 / 2 all give 400.
  stroke_round_rect(m, 170, 170, 460, 460, 24, 34);
  stroke_round_rect(m, 230, 230, 340, 340, 12, 10);
  // Wears the frame before it is painted. Along a row the remainder runs through all eleven
  // values, and the two lowest cut the ink to 0.55: pixel (0, 0) gives 0 and is thinned, (1, 0)
  // gives 7 and keeps its full strength. Empty pixels stay empty.
  for (int y = 0; y < kE; ++y)
    for (int x = 0; x < kE; ++x) m.at(x, y) *= 0.55f + 0.45f * float(((x * 7 + y * 13) % 11) > 1);
  c.paint(m, hex(0xb0402c), 0.92f);
  stamp_seal(c, 370, 370, 60, 60, false, hex(0xc47a2c), 20);
}

void curse(Canvas& c) {
  kh::SeededRng rng(5);
  Mask m(kE, kE);
  for (int k = 0; k < 3; ++k) {
    const float y = 220.0f + k * 110;
    brush_stroke(m, smooth(Path{{150, y}, {400, y - 20}, {650, y + 10}}, 10), brush(44, 0.35f, rng.next_u32()));
    for (int d = 0; d < 4; ++d) {  // the drips
      // The range keeps drips within the bar, which runs from x 150 to 650. The longest from the
      // lowest bar ends at 440 + 260 = 700, still on the canvas.
      const float x = float(rng.real_range(190, 610)), len = float(rng.real_range(80, 260));
      Brush drip = brush(float(rng.real_range(10, 20)), 0.1f, rng.next_u32());
      drip.start_width = 1.0f;
      drip.taper_out = 0.6f;
      brush_stroke(m, Path{{x, y}, {x + 4, y + len}}, drip);
      // The drip tapers towards its end, so this disc, nine tenths of the brush width across,
      // swells it into a bead.
      fill_disc(m, {x + 4, y + len + 10}, drip.width * 0.45f);
    }
  }
  // Bars and drips share one mask and are painted once, so a drip crossing a lower bar does not
  // get a second coat.
  c.paint(m, hex(0x2a1f2e), 0.92f);
}

// A small scene on card paper, its edges fading into the card it sits on.
bool vignette(const std::string& path, int w, int h, uint32_t seed, const std::function<void(Canvas&)>& draw) {
  Canvas c(w, h);
  // The paper has to come before the scene, which is painted over it; strokes laid with
  // Blend::multiply also need something beneath them to darken.
  paper_ground(c, kCardPaper, seed);
  draw(c);
  return c.save_png(path, false);
}

// Fixes the feature size for the cards and takes the rest from the caller. The peak fields keep
// Ridge's own defaults unless a scene sets them afterwards.
Ridge small_ridge(float base, float amp, float tone, float depth, uint32_t seed) {
  Ridge r;
  r.base_y = base;
  r.amplitude = amp;
  r.feature = 120;
  r.tone = tone;
  r.depth = depth;
  r.seed = seed;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string fx = "assets/ui/battle/battle-effect-";
  const std::vector<Job> jobs = {
      {fx + "physical-slash-v1.png", [](auto& p) { return effect(p, slash); }},
      {fx + "magic-swirl-v1.png", [](auto& p) { return effect(p, swirl); }},
      {fx + "critical-burst-v1.png", [](auto& p) { return effect(p, burst); }},
      {fx + "healing-wave-v1.png", [](auto& p) { return effect(p, heal); }},
      {fx + "guard-seal-v1.png", [](auto& p) { return effect(p, guard); }},
      {fx + "debuff-curse-v1.png", [](auto& p) { return effect(p, curse); }},
      {"assets/ui/initial-character/yearly-training.png", [](auto& p) {
         // Each scene counts its seeds up from that of its paper, here 31 and then 32 to 34, so a
         // new figure can take the next number without disturbing the others.
         return vignette(p, 528, 360, 31, [](Canvas& c) {
           paint_moon(c, {400, 90}, 34, hex(0xc0503c), 0.1f);
           paint_ridge(c, small_ridge(250, 70, 0.3f, 120, 32));
           paint_pavilion(c, {150, 250}, 90, kInk, 33);
           paint_pine(c, {380, 340}, 200, -0.3f, kInk, 34);
         });
       }},
      {"assets/ui/initial-character/decade-battle.png", [](auto& p) {
         return vignette(p, 528, 360, 41, [](Canvas& c) {
           paint_moon(c, {264, 120}, 60, hex(0xb83a2a), 0.12f);
           paint_ridge(c, small_ridge(260, 90, 0.45f, 140, 42));
           Mask spears(528, 360);
           // The two sides mirror each other about x = 264. Each shaft starts on the opposite side
           // from its blade, so they cross at about y 174, just under the middle of the moon.
           for (float side : {-1.0f, 1.0f}) {
             brush_stroke(spears, Path{{264 - side * 150, 330}, {264 + side * 110, 60}}, brush(8, 0.1f, 43));
             fill_polygon(spears, Path{{264 + side * 110, 60}, {264 + side * 100, 95}, {264 + side * 125, 88}});
           }
           c.paint(spears, kInkDeep, 0.9f);
         });
       }},
      {"assets/ui/initial-character/persevere-after-defeat.png", [](auto& p) {
         return vignette(p, 528, 360, 51, [](Canvas& c) {
           paint_ridge(c, small_ridge(200, 80, 0.2f, 120, 52));
           paint_hall(c, {380, 270}, 170, kInk, hex(0x8a3b30), 53);
           Mask road(528, 360);
           brush_stroke(road, smooth(Path{{40, 350}, {160, 320}, {260, 300}, {340, 280}}, 8), brush(10, 0.5f, 54));
           c.paint(road, kInk, 0.5f, Blend::multiply);
           paint_crane(c, {140, 90}, 70, -0.2f, kInk, 55);
         });
       }},
      {"assets/ui/action-arrangement/action-cultivation-v2.png", [](auto& p) {
         return vignette(p, 580, 472, 61, [](Canvas& c) {
           paint_moon(c, {430, 110}, 50, hex(0xf7f1e2), 0.3f);
           paint_ridge(c, small_ridge(330, 110, 0.35f, 160, 62));
           paint_pine(c, {150, 460}, 300, 0.3f, kInk, 63);
           paint_pavilion(c, {420, 330}, 110, kInk, 64);
         });
       }},
      {"assets/ui/action-arrangement/action-study-v2.png", [](auto& p) {
         return vignette(p, 580, 472, 71, [](Canvas& c) {
           Mask scroll(580, 472), lines(580, 472);
           fill_round_rect(scroll, 90, 110, 400, 250, 6);
           // The rollers span x 74 to 94 and 486 to 506, overlapping the sheet's edges at 90 and
           // 490 by 4 pixels, and stick out 14 pixels above and below it.
           for (float x : {84.0f, 496.0f}) fill_round_rect(lines, x - 10, 96, 20, 278, 8);
           // Columns of writing go from right to left, x 420 down to 126, and end in turn at y
           // 320, 280 and 240 so that they look like uneven lines.
           for (int k = 0; k < 8; ++k)
             brush_stroke(lines, Path{{420.0f - k * 42, 140}, {420.0f - k * 42, 320 - (k % 3) * 40.0f}}, brush(9, 0.35f, uint32_t(72 + k)));
           c.paint(scroll, hex(0xf3eddf), 0.95f);
           c.paint(lines, kInk, 0.85f, Blend::multiply);
           // The pen has its own mask because it differs in colour, and is painted last so that it
           // lies across the writing.
           Mask pen(580, 472);
           brush_stroke(pen, Path{{470, 60}, {330, 400}}, brush(14, 0.1f, 80));
           c.paint(pen, hex(0x6b4a32), 0.95f);
           stamp_seal(c, 120, 300, 40, 40, false, kSelectRed, 81);
         });
       }},
      {"assets/ui/action-arrangement/action-expedition-v2.png", [](auto& p) {
         return vignette(p, 580, 472, 91, [](Canvas& c) {
           Ridge far = small_ridge(260, 150, 0.25f, 150, 92);
           // The raised peak stands near the end of the path at (360, 280), so the traveller heads
           // for it. The nearer ridge is painted afterwards and overlaps this one.
           far.peak_x = 380;
           far.peak_height = 90;
           far.peak_width = 80;
           paint_ridge(c, far);
           paint_ridge(c, small_ridge(400, 70, 0.5f, 140, 93));
           Mask path(580, 472);
           brush_stroke(path, smooth(Path{{80, 470}, {200, 400}, {260, 330}, {360, 280}}, 8), brush(9, 0.5f, 94));
           // The walker's body reaches down to 312 + 18 = 330, where the path passes x 260, and
           // the head overlaps its top by a pixel.
           fill_ellipse(path, {262, 312}, 7, 18);
           fill_disc(path, {262, 288}, 7);
           brush_stroke(path, Path{{274, 280}, {282, 336}}, brush(3, 0, 95));
           c.paint(path, kInkDeep, 0.85f);
           paint_boat(c, {140, 440}, 70, kInk, 96);
         });
       }},
  };
  return run_jobs(argc, argv, jobs);
}
