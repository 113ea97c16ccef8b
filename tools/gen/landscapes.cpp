// The full-screen ink landscapes behind every screen, portrait 1080 x 1920.
#include <functional>

#include "art/jobs.hpp"
#include "art/noise.hpp"
#include "art/paper.hpp"
#include "art/scenery.hpp"

using namespace kh::art;

namespace {

// Scenes place things in pixels of this canvas, with y counted downwards, and their numbers are
// not derived from these constants. An x of 540 is the middle, and ridge ends at -50 or 1130 lie
// beyond the edges, only at this size.
constexpr int kW = 1080, kH = 1920;

// A painting in progress, with the blank paper kept so mist can give it back.
struct Painting {
  // The copy is taken after the ground is laid and before a scene adds anything, so it holds the
  // bare sheet. Washes come later and are not in it, which means that mist gives back untinted
  // paper even where the sky was washed.
  explicit Painting(uint32_t seed, Rgb ground = kPaper) : canvas(kW, kH), paper(kW, kH) {
    paper_ground(canvas, ground, seed);
    paper = canvas;
  }
  void ridge(Ridge r) { paint_ridge(canvas, r); }
  // Works on whatever is on the canvas at the time of the call, so it belongs right after the
  // ridge whose foot it should veil. Things painted later stay crisp in front of it.
  void mist(float y, float h, float strength, uint32_t seed) { paint_mist(canvas, paper, y, h, strength, seed); }
  bool save(const std::string& path) const { return canvas.save_png(path, false); }

  Canvas canvas;
  Canvas paper;
};

// Peak, span, ink and snow keep the defaults of Ridge until with_peak, spanning or the hills
// lambda sets them. These helpers take and return a Ridge by value, so they nest in one
// expression.
Ridge ridge(float base_y, float amplitude, float tone, float depth, uint32_t seed) {
  Ridge r;
  r.base_y = base_y;
  r.amplitude = amplitude;
  r.tone = tone;
  r.depth = depth;
  r.seed = seed;
  return r;
}

Ridge with_peak(Ridge r, float x, float height, float width) {
  r.peak_x = x;
  r.peak_height = height;
  r.peak_width = width;
  return r;
}

Ridge spanning(Ridge r, float x0, float x1) {
  r.x0 = x0;
  r.x1 = x1;
  return r;
}

// Painted from far to near, since later paint covers earlier. Ridge bases step down the sheet from
// 760 to 1800 while the tone rises from 0.07 to 0.78, and each of the first four ridges is
// followed by mist 40 or 50 pixels below its base.
bool title_scene(const std::string& path) {
  Painting p(11);
  p.ridge(with_peak(ridge(760, 120, 0.07f, 200, 12), 210, 180, 120));
  p.mist(800, 60, 0.8f, 13);
  p.ridge(with_peak(ridge(1220, 200, 0.17f, 240, 14), 820, 300, 150));
  p.mist(1260, 70, 0.85f, 15);
  p.ridge(spanning(with_peak(ridge(1430, 170, 0.34f, 260, 16), 180, 260, 140), -50, 720));
  p.mist(1480, 60, 0.7f, 17);
  p.ridge(spanning(ridge(1540, 140, 0.42f, 240, 18), 520, 1130));
  p.mist(1590, 50, 0.8f, 19);
  paint_boat(p.canvas, {640, 1640}, 110, kInk, 20);
  p.ridge(with_peak(ridge(1800, 120, 0.78f, 320, 21), 90, 200, 140));
  paint_pine(p.canvas, {160, 1790}, 430, 0.35f, kInkDeep, 22);
  paint_crane(p.canvas, {830, 170}, 110, -0.25f, kInk, 23);
  paint_crane(p.canvas, {940, 250}, 80, -0.35f, kInk, 24);
  return p.save(path);
}

bool founding_scene(const std::string& path) {
  Painting p(31);
  p.ridge(with_peak(ridge(1560, 150, 0.12f, 220, 32), 300, 220, 160));
  p.mist(1600, 60, 0.8f, 33);
  p.ridge(spanning(with_peak(ridge(1760, 140, 0.3f, 260, 34), 860, 220, 130), 380, 1130));
  // Stands at the x of the peak just painted (860) and 200 pixels above that ridge's base line,
  // close to the peak's height of 220. Move the peak and the pavilion must move with it.
  paint_pavilion(p.canvas, {860, 1560}, 90, kInk, 35);
  p.ridge(spanning(ridge(1880, 90, 0.6f, 260, 36), -50, 600));
  paint_plum_branch(p.canvas, {1090, 60}, 520, 2.6f, kInk, hex(0xc9706a), 37);
  paint_crane(p.canvas, {170, 130}, 80, 0.15f, kInk, 38);
  return p.save(path);
}

// The season functions fill this by position, so the order of the fields matters. A sky_alpha of 0
// means no sky wash, and the sky colour is then ignored. The seed reaches only the paper ground,
// not the hills.
struct Season {
  Rgb tint;          // the wash the hills take
  float tint_amount;
  float snow;
  Rgb sky;
  float sky_alpha;
  uint32_t seed;
};

// The extra share is added without a clamp, so the sum should stay within 0 to 1. The present
// values run from 0.1 (winter's near pine, 0.3 - 0.2) to 0.6 (summer's left hill, 0.5 + 0.1).
Rgb hill_ink(const Season& s, float extra = 0) { return mix(kInk, s.tint, s.tint_amount + extra); }

// The clan home: hall on the upper left, the back hill rising on the right, the gatehouse on
// the left and the mountain gate below on the right, where the places of the home stand.
bool home_scene(const std::string& path, const Season& s,
                const std::function<void(Canvas&)>& details) {
  // The seeds of hills, trees and buildings below are fixed numbers, so the four seasons show the
  // same home in the same place and differ only in paper, tint, snow, sky and details.
  Painting p(s.seed);
  if (s.sky_alpha > 0) paint_wash(p.canvas, 0, 900, s.sky, s.sky_alpha, 0, Blend::multiply);
  // Ink and snow are set last, on a copy, so they replace whatever the ridge carried. Hills
  // painted through p.ridge directly would miss the season.
  auto hills = [&](Ridge r, float extra = 0) {
    r.ink = hill_ink(s, extra);
    r.snow = s.snow;
    p.ridge(r);
  };
  hills(with_peak(ridge(520, 90, 0.1f, 200, 41), 260, 120, 160));
  p.mist(560, 40, 0.7f, 42);
  hills(spanning(with_peak(ridge(700, 110, 0.3f, 260, 43), 790, 400, 150), 420, 1130));
  p.mist(720, 50, 0.6f, 44);
  hills(spanning(ridge(690, 60, 0.26f, 200, 45), -50, 640), 0.1f);
  paint_hall(p.canvas, {340, 660}, 330, kInk, hex(0x8a3b30), 46);
  paint_pine(p.canvas, {560, 700}, 240, -0.2f, hill_ink(s, -0.1f), 47);
  p.mist(800, 50, 0.55f, 48);
  hills(spanning(ridge(1130, 90, 0.34f, 240, 49), -50, 620));
  paint_pavilion(p.canvas, {300, 1120}, 210, kInk, 50);
  p.mist(1200, 60, 0.6f, 51);
  hills(spanning(with_peak(ridge(1420, 100, 0.45f, 260, 52), 980, 160, 140), 420, 1130));
  paint_gate_arch(p.canvas, {720, 1410}, 290, kInk, hex(0x8a3b30), 53);
  p.mist(1500, 60, 0.55f, 54);
  hills(ridge(1820, 110, 0.7f, 300, 55), 0.05f);
  paint_pine(p.canvas, {980, 1820}, 380, -0.35f, hill_ink(s, -0.2f), 56);
  paint_ripples(p.canvas, {520, 1560}, 260, 4, kInk, 57);
  // Runs after the last hill, mist and ripples, so seasonal things lie in front of the whole
  // scene.
  details(p.canvas);
  return p.save(path);
}

bool home_spring(const std::string& path) {
  // Both branches are anchored just outside the sheet, at x 1090 and x -10, so they come in from
  // its edges.
  return home_scene(path, {hex(0x7d9a62), 0.35f, 0, {}, 0, 61}, [](Canvas& c) {
    paint_plum_branch(c, {1090, 96}, 560, 2.7f, kInk, hex(0xd07a78), 62);
    paint_plum_branch(c, {-10, 1500}, 380, -0.5f, kInk, hex(0xd07a78), 63);
    paint_crane(c, {560, 240}, 90, -0.2f, kInk, 64);
  });
}

bool home_summer(const std::string& path) {
  return home_scene(path, {hex(0x3f6b45), 0.5f, 0, {}, 0, 71}, [](Canvas& c) {
    paint_lotus(c, {200, 1560}, 120, 72);
    paint_lotus(c, {470, 1640}, 90, 73);
    paint_boat(c, {560, 1280}, 90, kInk, 74);
  });
}

bool home_autumn(const std::string& path) {
  return home_scene(path, {hex(0xa8783a), 0.45f, 0, {}, 0, 81}, [](Canvas& c) {
    paint_leaf_tree(c, {120, 720}, 260, kInk, hex(0xb8452e), 82);
    paint_leaf_tree(c, {560, 1440}, 220, kInk, hex(0xc77a2e), 83);
    paint_crane(c, {300, 200}, 80, 0.1f, kInk, 84);
  });
}

bool home_winter(const std::string& path) {
  // The one season with a sky wash and snow on the ridges. The snowfall is painted last, so flakes
  // also fall in front of the bare trees.
  return home_scene(path, {hex(0x6d7378), 0.3f, 0.85f, hex(0x8c9196), 0.28f, 91}, [](Canvas& c) {
    paint_bare_tree(c, {110, 730}, 240, 0.1f, kInk, 92);
    paint_bare_tree(c, {600, 1450}, 200, -0.1f, kInk, 93);
    paint_snowfall(c, 420, hex(0xfbfaf6), 94);
  });
}

// The quieter scenes behind list screens: panels cover most of them, so their interest lies
// at the top and bottom edges.
bool action_scene(const std::string& path) {
  Painting p(101);
  p.ridge(with_peak(ridge(420, 120, 0.12f, 220, 102), 820, 260, 120));
  p.mist(460, 60, 0.8f, 103);
  p.ridge(spanning(with_peak(ridge(560, 80, 0.3f, 240, 104), 180, 200, 110), -400, 620));
  paint_pavilion(p.canvas, {190, 380}, 110, kInk, 105);
  paint_pine(p.canvas, {330, 560}, 200, 0.3f, kInk, 106);
  // Dissolves the foot of the upper group. Nothing is painted between here and the ridge based at
  // 1860, which leaves the middle of the sheet plain for the panels.
  p.mist(700, 120, 0.9f, 107);
  p.ridge(ridge(1860, 110, 0.55f, 280, 108));
  paint_pine(p.canvas, {960, 1880}, 340, -0.3f, kInkDeep, 109);
  return p.save(path);
}

bool hall_scene(const std::string& path) {
  Painting p(111);
  p.ridge(with_peak(ridge(360, 80, 0.12f, 200, 112), 540, 160, 200));
  p.mist(400, 60, 0.7f, 113);
  paint_hall(p.canvas, {540, 470}, 420, kInk, hex(0x8a3b30), 114);
  paint_pine(p.canvas, {150, 560}, 260, 0.25f, kInk, 115);
  paint_pine(p.canvas, {930, 560}, 240, -0.25f, kInk, 116);
  p.mist(640, 120, 0.9f, 117);
  p.ridge(ridge(1880, 90, 0.5f, 260, 118));
  return p.save(path);
}

bool events_scene(const std::string& path) {
  Painting p(121);
  paint_wash(p.canvas, 0, 700, hex(0xd9a47a), 0.16f, 0, Blend::multiply);
  paint_moon(p.canvas, {800, 300}, 70, hex(0xc0503c), 0.12f);
  p.ridge(with_peak(ridge(520, 120, 0.16f, 220, 122), 260, 200, 150));
  p.mist(560, 60, 0.8f, 123);
  p.ridge(spanning(ridge(640, 80, 0.3f, 220, 124), 380, 1480));
  paint_crane(p.canvas, {420, 220}, 70, 0.2f, kInk, 125);
  p.mist(760, 120, 0.9f, 126);
  p.ridge(ridge(1860, 100, 0.55f, 260, 127));
  paint_boat(p.canvas, {300, 1820}, 100, kInk, 128);
  return p.save(path);
}

bool recruitment_scene(const std::string& path) {
  Painting p(131);
  p.ridge(with_peak(ridge(430, 110, 0.13f, 220, 132), 700, 230, 140));
  p.mist(470, 60, 0.8f, 133);
  p.ridge(spanning(ridge(580, 70, 0.32f, 220, 134), -400, 560));
  paint_gate_arch(p.canvas, {260, 560}, 200, kInk, hex(0x8a3b30), 135);
  paint_bare_tree(p.canvas, {900, 600}, 180, -0.2f, kInk, 136);
  p.mist(720, 120, 0.9f, 137);
  p.ridge(ridge(1870, 100, 0.5f, 260, 138));
  paint_pine(p.canvas, {120, 1900}, 320, 0.3f, kInkDeep, 139);
  return p.save(path);
}

bool team_scene(const std::string& path) {
  Painting p(141);
  paint_wash(p.canvas, 0, 1920, hex(0x8d8a84), 0.22f, 0.12f, Blend::multiply);
  p.ridge(with_peak(ridge(460, 160, 0.2f, 240, 142), 540, 300, 130));
  p.mist(500, 60, 0.7f, 143);
  // The two ridges mirror each other about x 540: one ends at 520, the other begins at 560, and
  // both run 940 pixels out from the middle. The gate is painted afterwards, over the gap between
  // them.
  p.ridge(spanning(ridge(620, 90, 0.42f, 240, 144), -400, 520));
  p.ridge(spanning(ridge(650, 90, 0.42f, 240, 145), 560, 1480));
  paint_gate_arch(p.canvas, {540, 640}, 260, kInkDeep, hex(0x7a2e26), 146);
  p.mist(780, 120, 0.85f, 147);
  p.ridge(ridge(1860, 110, 0.65f, 280, 148));
  return p.save(path);
}

// Ink wash on paper, a shade deeper than the other screens: pale ridges behind the two
// rosters and mist where the HUD's lines of text run, so its dark inks read; only the near
// ridge under the end-round button and the pine in the corner go dark.
bool battle_scene(const std::string& path) {
  Painting p(151);
  // The wash darkens the canvas but not the kept paper, so the mist bands below come out lighter
  // than the ground around them.
  paint_wash(p.canvas, 0, 1920, hex(0x8d8a84), 0.16f, 0.2f, Blend::multiply);
  paint_moon(p.canvas, {860, 330}, 80, hex(0xf6f1e4), 0.12f);
  p.ridge(with_peak(ridge(520, 130, 0.12f, 220, 152), 300, 200, 150));
  p.mist(690, 120, 0.9f, 153);
  p.mist(1030, 80, 0.9f, 154);
  p.ridge(spanning(ridge(1160, 70, 0.14f, 200, 155), 420, 1480));
  p.ridge(spanning(with_peak(ridge(1330, 90, 0.1f, 200, 156), 180, 140, 140), -400, 700));
  p.mist(1420, 80, 0.8f, 157);
  p.ridge(ridge(1860, 110, 0.55f, 260, 158));
  paint_pine(p.canvas, {90, 1910}, 250, 0.3f, kInkDeep, 159);
  return p.save(path);
}

}  // namespace

int main(int argc, char** argv) {
  // Each entry pairs an output path with the function that paints it. The painters share no state
  // in this file and each builds its own Painting, so their order here does not affect the
  // pictures.
  const std::vector<Job> jobs = {
      {"assets/ui/main/main-menu-clean-v2.png", title_scene},
      {"assets/ui/create_family/create-family-bg.png", founding_scene},
      {"assets/ui/game/cultivation-home-spring-scene.png", home_spring},
      {"assets/ui/game/cultivation-home-summer-scene.png", home_summer},
      {"assets/ui/game/cultivation-home-autumn-scene.png", home_autumn},
      {"assets/ui/game/cultivation-home-winter-scene.png", home_winter},
      {"assets/ui/action-arrangement/action-arrangement-scene.png", action_scene},
      {"assets/ui/ancestral-hall/ancestral-hall-scene.png", hall_scene},
      {"assets/ui/annual-events/annual-events-scene.png", events_scene},
      {"assets/ui/recruitment/recruitment-scene.png", recruitment_scene},
      {"assets/ui/pre-battle-team/pre-battle-team-scene.png", team_scene},
      {"assets/ui/battle/battle-scene.png", battle_scene},
  };
  return run_jobs(argc, argv, jobs);
}
