// Frames, plaques, buttons, dividers, orbs and seals: the pieces every screen is built from,
// drawn at about twice the size the screens show them, or at the natural size a screen
// measures them by.
#include <cmath>

#include "art/craft.hpp"
#include "art/jobs.hpp"
#include "art/noise.hpp"
#include "art/paper.hpp"
#include "art/raster.hpp"
#include "art/text.hpp"
#include "core/files.hpp"
#include "core/rng.hpp"

using namespace kh::art;

namespace {

constexpr float kPi = 3.14159265f;
constexpr Rgb kLacquer = hex(0x9e3428);
constexpr Rgb kLacquerEdge = hex(0x3d0f0a);
constexpr Rgb kGoldLine = hex(0xf0d9b0);
constexpr Rgb kWood = hex(0x6b4a32);
constexpr Rgb kFrameInk = hex(0x2c241c);
constexpr Rgb kLight = hex(0xf5ecdc);

Mask shape(const Path& outline, int w, int h) {
  Mask m(w, h);
  fill_polygon(m, outline);
  return m;
}

bool save(const Canvas& c, const std::string& path) { return c.save_png(path, true); }

// Red lacquer with a dark rim and a fine inner line, for the buttons that carry light text.
bool red_button(const std::string& path, int w, int h, float corner, uint32_t seed) {
  Canvas c(w, h);
  const float m = h * 0.03f;
  const Path outer = rect_outline(m, m, w - 2 * m, h - 2 * m, corner, true);
  const Mask s = shape(outer, w, h);
  fill_lacquer(c, s, kLacquer, seed);
  shade_rim(c, s, h * 0.12f, kLacquerEdge, 0.55f);
  ink_outline(c, outer, h * 0.022f, kLacquerEdge, 0.85f, 0.1f, seed + 1);
  ink_outline(c, inset_rect_outline(m, m, w - 2 * m, h - 2 * m, corner, true, h * 0.08f), h * 0.012f,
              kGoldLine, 0.6f, 0.25f, seed + 2);
  return save(c, path);
}

// Paper with an inked double border, for the buttons that carry dark text.
bool paper_button(const std::string& path, int w, int h, uint32_t seed) {
  Canvas c(w, h);
  const float m = h * 0.03f, corner = h * 0.16f;
  const Path outer = rect_outline(m, m, w - 2 * m, h - 2 * m, corner, true);
  const Mask s = shape(outer, w, h);
  fill_paper(c, s, kCardPaper, seed);
  shade_rim(c, s, h * 0.1f, hex(0x8a7658), 0.35f);
  ink_outline(c, outer, h * 0.04f, kFrameInk, 0.85f, 0.25f, seed + 1);
  ink_outline(c, inset_rect_outline(m, m, w - 2 * m, h - 2 * m, corner, true, h * 0.1f), h * 0.014f,
              kFrameInk, 0.7f, 0.3f, seed + 2);
  return save(c, path);
}

// Broad strokes of red laid side by side, their ends left dry: the large call to action.
bool red_swash(const std::string& path, int w, int h, Rgb colour, uint32_t seed) {
  Canvas c(w, h);
  Mask band(w, h);
  kh::SeededRng rng(seed);
  for (int i = 0; i < 4; ++i) {
    const float y = h * (0.3f + 0.13f * i) + float(rng.real_range(-4, 4));
    Brush b;
    b.width = h * 0.34f;
    b.dryness = 0.28f;
    b.taper_in = 0.06f;
    b.taper_out = 0.1f;
    b.start_width = 0.7f;
    b.end_width = 0.45f;
    b.seed = rng.next_u32();
    brush_stroke(band, smooth(Path{{w * 0.05f, y + 6}, {w * 0.5f, y - 4}, {w * 0.95f, y + 3}}, 10), b);
  }
  fill_lacquer(c, band, colour, seed + 1);
  shade_rim(c, band, h * 0.05f, kLacquerEdge, 0.45f);
  return save(c, path);
}

// The paper frame's rail: a mounting band between two ink lines, rounded to match the paper
// fill beneath it. Its ornaments stay on the band itself, within 36 pixels of the edge: the
// pop-ups put their close marks, icons and heading rules just inside the band, in the
// corners, and any ornament there would run into them.
bool roster_frame(const std::string& path) {
  const int n = 384;
  Canvas c(n, n);
  Mask band(n, n);
  fill_round_rect(band, 12, 12, n - 24, n - 24, 36);
  Mask hole(n, n);
  fill_round_rect(hole, 30, 30, n - 60, n - 60, 22);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) band.at(x, y) *= 1.0f - hole.get(x, y);
  fill_paper(c, band, hex(0xc9b48e), 5);
  Mask lines(n, n);
  stroke_round_rect(lines, 12, 12, n - 24, n - 24, 36, 7);
  stroke_round_rect(lines, 30, 30, n - 60, n - 60, 22, 2.5f);
  Brush b;
  b.width = 3.0f;
  b.start_width = b.end_width = 1.0f;
  b.taper_in = b.taper_out = 0;
  for (float cx : {0.0f, 1.0f})
    for (float cy : {0.0f, 1.0f}) {
      const auto at = [&](float along_x, float along_y) {
        return Vec2{cx ? n - along_x : along_x, cy ? n - along_y : along_y};
      };
      // Two ties across the band where each edge leaves the corner's curve.
      for (float tie : {56.0f, 64.0f}) {
        brush_stroke(lines, Path{at(tie, 16), at(tie, 26)}, b);
        brush_stroke(lines, Path{at(16, tie), at(26, tie)}, b);
      }
    }
  c.paint(lines, kFrameInk, 0.9f);
  // And a brass stud on the middle of each corner's curve.
  const float stud = 24 + 5.5f;
  for (float cx : {0.0f, 1.0f})
    for (float cy : {0.0f, 1.0f})
      fill_orb(c, {cx ? n - stud : stud, cy ? n - stud : stud}, 5, hex(0xb98b4e), 31 + int(cx) + 2 * int(cy));
  return save(c, path);
}

bool portrait_ring(const std::string& path) {
  const int n = 512;
  Canvas c(n, n);
  const Vec2 mid{n / 2.0f, n / 2.0f};
  Mask ring(n, n);
  stroke_ring(ring, mid, n * 0.44f, n * 0.06f);
  fill_wood(c, ring, hex(0x4a3426), 21);
  shade_rim(c, ring, 8, hex(0x1c1410), 0.5f);
  Mask lines(n, n);
  stroke_ring(lines, mid, n * 0.47f, 3.0f);
  Mask gold(n, n);
  stroke_ring(gold, mid, n * 0.413f, 2.5f);
  c.paint(lines, kFrameInk, 0.9f);
  c.paint(gold, hex(0xc9a36a), 0.85f);
  for (int k = 0; k < 4; ++k) {  // four small studs around the ring
    const Vec2 p = mid + polar(n * 0.44f, kPi / 4 + k * kPi / 2);
    fill_orb(c, p, 7, hex(0xb98b4e), 22 + k);
  }
  return save(c, path);
}

// A paper board framed in dark wood, filling one region of its picture.
void wooden_plaque(Canvas& c, float x, float y, float w, float h, float frame, uint32_t seed) {
  const float corner = h * 0.14f;
  const Path outer = rect_outline(x, y, w, h, corner, true);
  const Path inner = inset_rect_outline(x, y, w, h, corner, true, frame);
  const Mask wood = shape(outer, c.width(), c.height());
  fill_wood(c, wood, kWood, seed);
  shade_rim(c, wood, frame * 0.4f, hex(0x231710), 0.6f);
  const Mask board = shape(inner, c.width(), c.height());
  fill_paper(c, board, hex(0xeadfc8), seed + 1);
  shade_rim(c, board, frame * 0.5f, hex(0x6e5638), 0.3f);
  ink_outline(c, inner, frame * 0.12f, hex(0xc9a36a), 0.7f, 0.1f, seed + 2);
  ink_outline(c, outer, frame * 0.1f, hex(0x1c1410), 0.9f, 0.05f, seed + 3);
  // Cinnabar seals at the two lower corners of the board.
  const float s = frame * 0.9f;
  stamp_seal(c, x + frame * 1.6f, y + h - frame - s * 1.5f, s, s, false, kSelectRed, seed + 4);
  stamp_seal(c, x + w - frame * 1.6f - s, y + h - frame - s * 1.5f, s, s, false, kSelectRed, seed + 5);
}

// A paper band with an inked double border and, when asked, red diamonds at its ends.
void paper_band(Canvas& c, float x, float y, float w, float h, uint32_t seed, bool diamonds = true) {
  const float corner = h * 0.3f;
  const Path outer = rect_outline(x, y, w, h, corner, true);
  const Mask s = shape(outer, c.width(), c.height());
  fill_paper(c, s, hex(0xeadfc8), seed);
  shade_rim(c, s, h * 0.1f, hex(0x8a7658), 0.35f);
  ink_outline(c, outer, h * 0.045f, kFrameInk, 0.9f, 0.25f, seed + 1);
  ink_outline(c, inset_rect_outline(x, y, w, h, corner, true, h * 0.11f), h * 0.016f, kFrameInk, 0.7f,
              0.3f, seed + 2);
  for (float ex : {x + h * 0.42f, x + w - h * 0.42f}) {
    if (!diamonds) break;
    Mask d(c.width(), c.height());
    const float r = h * 0.09f;
    fill_polygon(d, Path{{ex, y + h / 2 - r}, {ex + r, y + h / 2}, {ex, y + h / 2 + r}, {ex - r, y + h / 2}});
    c.paint(d, kSelectRed, 0.9f);
  }
}

// A picture of w x h holding one plaque in the region (x, y, pw, ph) that its screens cut out
// of it: with a frame above 0, a wooden plaque framed that wide; with 0, a paper band with red
// diamonds at its ends; below 0, a plain paper band.
bool plaque_picture(const std::string& path, int w, int h, float x, float y, float pw, float ph, float frame,
                    uint32_t seed) {
  Canvas c(w, h);
  if (frame > 0)
    wooden_plaque(c, x, y, pw, ph, frame, seed);
  else
    paper_band(c, x, y, pw, ph, seed, frame == 0);
  return save(c, path);
}

bool emblem_overlay(const std::string& path) {
  const int n = 440;
  Canvas c(n, n);
  Mask m(n, n);
  Brush b;
  b.width = 16;
  b.dryness = 0.25f;
  b.taper_in = 0.1f;
  b.taper_out = 0.25f;
  b.start_width = 0.6f;
  b.seed = 61;
  brush_stroke(m, arc({n / 2.0f, n / 2.0f}, n * 0.46f, n * 0.46f, -2.2f, 3.6f, 90), b);
  c.paint(m, kSelectRed, 0.95f);
  stamp_seal(c, n * 0.78f, n * 0.78f, n * 0.12f, n * 0.12f, false, kSelectRed, 62);
  return save(c, path);
}

// A horizontal dry-brush rule that thins at both ends.
void brush_rule(Canvas& c, float x0, float x1, float y, float width, uint32_t seed) {
  Mask m(c.width(), c.height());
  Brush b;
  b.width = width;
  b.dryness = 0.3f;
  b.taper_in = 0.25f;
  b.taper_out = 0.3f;
  b.start_width = 0.1f;
  b.seed = seed;
  brush_stroke(m, smooth(Path{{x0, y + 1}, {(x0 + x1) / 2, y - 1}, {x1, y + 1}}, 16), b);
  c.paint(m, kFrameInk, 0.75f);
}

bool progress_divider(const std::string& path) {
  Canvas c(1200, 40);
  brush_rule(c, 20, 1180, 20, 9, 71);
  Mask d(1200, 40);
  fill_polygon(d, Path{{600, 8}, {612, 20}, {600, 32}, {588, 20}});
  c.paint(d, kRed, 0.9f);
  return save(c, path);
}

// Three slices: ornamented 360-pixel ends and a plain middle that stretches.
bool founder_divider(const std::string& path) {
  const int w = 1440, h = 144;
  Canvas c(w, h);
  Mask lines(w, h);
  Brush b;
  b.width = 7;
  b.start_width = b.end_width = 1;
  b.taper_in = b.taper_out = 0;
  brush_stroke(lines, Path{{200, 64}, {1240, 64}}, b);
  b.width = 3;
  brush_stroke(lines, Path{{240, 84}, {1200, 84}}, b);
  for (float side : {1.0f, -1.0f}) {
    const float x = side > 0 ? 150.0f : w - 150.0f;
    // A cloud scroll: a spiral curling back towards the line.
    Path curl;
    for (int i = 0; i <= 60; ++i) {
      const float t = i / 60.0f, a = -kPi / 2 + t * 2.6f * kPi, r = 46 * (1 - 0.75f * t);
      curl.push_back({x + side * (r * std::cos(a)), 72 + r * std::sin(a)});
    }
    Brush cb;
    cb.width = 8;
    cb.taper_in = 0.02f;
    cb.start_width = 1;
    cb.seed = 81;
    brush_stroke(lines, curl, cb);
    brush_stroke(lines, Path{{x + side * 4, 26}, {x + side * 60, 64}}, b);
  }
  c.paint(lines, kFrameInk, 0.85f);
  for (float x : {360.0f, w - 360.0f}) {
    Mask d(w, h);
    fill_polygon(d, Path{{x, 54}, {x + 10, 64}, {x, 74}, {x - 10, 64}});
    c.paint(d, kRed, 0.9f);
  }
  return save(c, path);
}

bool orb_picture(const std::string& path, int size, float rim, Rgb colour, uint32_t seed) {
  Canvas c(size, size);
  fill_orb(c, {size / 2.0f, size / 2.0f}, size / 2.0f - rim, colour, seed);
  return save(c, path);
}

bool empty_orb(const std::string& path) {
  Canvas c(176, 176);
  Mask inside(176, 176), ring(176, 176);
  fill_disc(inside, {88, 88}, 74);
  stroke_ring(ring, {88, 88}, 76, 6);
  c.paint(inside, kCardPaper, 0.45f);
  c.paint(ring, hex(0x594b3c), 0.9f);
  return save(c, path);
}

bool check_mark(const std::string& path) {
  Canvas c(176, 176);
  stamp_seal(c, 8, 8, 160, 160, true, kSelectRed, 91);
  Mask tick(176, 176);
  Brush b;
  b.width = 20;
  b.taper_in = 0.1f;
  b.taper_out = 0.45f;
  b.start_width = 0.6f;
  b.seed = 92;
  brush_stroke(tick, smooth(Path{{48, 90}, {76, 120}, {130, 54}}, 8), b);
  c.paint(tick, kLight, 0.95f);
  return save(c, path);
}

// A moon of pale ink holding a small landscape, under the title's brushwork.
bool landscape_seal(const std::string& path) {
  const int w = 712, h = 920;
  Canvas c(w, h);
  const Vec2 centre{356, 420};
  Mask disc(w, h);
  fill_disc(disc, centre, 300);
  disc.blur(6);
  c.paint(disc, hex(0xb9b2a6), 0.22f);
  Mask hills(w, h);
  for (int x = 0; x < w; ++x) {
    const float crest = 560 - 150 * std::exp(-std::pow((x - 260) / 110.0f, 2.0f)) -
                        90 * std::exp(-std::pow((x - 470) / 90.0f, 2.0f)) - 40 * fbm(x / 60.0f, 3, 4);
    for (int y = int(crest); y < h; ++y) {
      const float inside = disc.get(x, y);
      hills.at(x, y) = inside * (1.0f - smoothstep(0, 260, y - crest)) * (0.7f + 0.3f * fbm(x / 40.0f, y / 30.0f, 4, 3));
    }
  }
  c.paint(hills, hex(0x4a443c), 0.4f);
  stamp_seal(c, 540, 760, 76, 76, false, kRed, 101);
  return save(c, path);
}

// The game's name, 宗祠, in brush script worn dry at the edges of each stroke.
bool title_brush(const std::string& path) {
  const int w = 1640, h = 852;
  Canvas c(w, h);
  std::optional<Mask> glyphs = text_mask("宗祠", 640);
  if (!glyphs) return false;
  const int ox = (w - glyphs->width()) / 2, oy = (h - glyphs->height()) / 2;
  Mask ink(w, h);
  for (int y = 0; y < glyphs->height(); ++y)
    for (int x = 0; x < glyphs->width(); ++x) {
      const float a = glyphs->get(x, y);
      if (a <= 0) continue;
      const int X = x + ox, Y = y + oy;
      const float streak = value_noise(X / 2.5f, Y / 26.0f, 111);
      const float dry = smoothstep(0.15f, 0.3f, streak * 0.7f + 0.3f * fbm(X / 30.0f, Y / 30.0f, 112, 3));
      ink.at(X, Y) = a * (0.55f + 0.45f * dry);
    }
  Mask bleed = ink;
  bleed.blur(3);
  c.paint(bleed, kInkDeep, 0.35f);
  c.paint(ink, kInkDeep, 0.95f);
  kh::SeededRng rng(113);
  Mask spatter(w, h);
  for (int i = 0; i < 40; ++i)
    fill_disc(spatter, {float(rng.real_range(100, w - 100)), float(rng.real_range(60, h - 60))}, float(rng.real_range(1.5, 5)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) spatter.at(x, y) *= bleed.get(x, y) > 0.02f ? 1.0f : 0.0f;
  c.paint(spatter, kInkDeep, 0.8f);
  return save(c, path);
}

bool small_seal(const std::string& path) {
  Canvas c(1024, 1400);
  // A deep cinnabar, so the pale glyphs the title carves on it read.
  stamp_seal(c, 320, 454, 368, 746, false, hex(0x7a2e26), 121);
  return save(c, path);
}

void paper_disc(Canvas& c, float r, uint32_t seed) {
  const Vec2 mid{c.width() / 2.0f, c.height() / 2.0f};
  Mask disc(c.width(), c.height());
  fill_disc(disc, mid, r);
  fill_paper(c, disc, hex(0xeadfc8), seed);
  shade_rim(c, disc, r * 0.12f, hex(0x8a7658), 0.35f);
}

bool season_plaque(const std::string& path) {
  Canvas c(112, 112);
  paper_disc(c, 52, 134);
  Mask ring(112, 112);
  stroke_ring(ring, {56, 56}, 49, 5);
  stroke_ring(ring, {56, 56}, 41, 1.5f);
  c.paint(ring, kSelectRed, 0.9f);
  return save(c, path);
}

bool settings_button(const std::string& path) {
  Canvas c(246, 244);
  paper_disc(c, 116, 135);
  const Vec2 mid{123, 122};
  Mask ink(246, 244);
  stroke_ring(ink, mid, 112, 7);
  // A cog of eight teeth, brushed.
  Path cog;
  for (int i = 0; i < 64; ++i) {
    const float a = i * 2 * kPi / 64;
    const float tooth = std::cos(a * 8) > 0.3f ? 1.0f : 0.0f;
    cog.push_back(mid + polar(56 + 16 * tooth, a));
  }
  fill_polygon(ink, cog);
  Mask hole(246, 244);
  fill_disc(hole, mid, 26);
  for (int y = 0; y < 244; ++y)
    for (int x = 0; x < 246; ++x) ink.at(x, y) *= 1.0f - hole.get(x, y);
  c.paint(ink, kFrameInk, 0.88f);
  return save(c, path);
}

bool action_bar(const std::string& path) {
  Canvas c(282, 118);
  const Path outer = rect_outline(3, 3, 276, 112, 20, false);
  const Mask s = shape(outer, 282, 118);
  fill_paper(c, s, hex(0xeadfc8), 136);
  shade_rim(c, s, 10, hex(0x8a7658), 0.35f);
  ink_outline(c, outer, 5, kFrameInk, 0.9f, 0.2f, 137);
  ink_outline(c, rect_outline(13, 13, 256, 92, 12, false), 2, kFrameInk, 0.7f, 0.25f, 138);
  return save(c, path);
}

// A red ribbon with swallow-tailed ends, for the light countdown text.
bool countdown_plaque(const std::string& path) {
  Canvas c(336, 96);
  const Path ribbon{{6, 8}, {330, 8}, {304, 48}, {330, 88}, {6, 88}, {32, 48}};
  const Mask s = shape(ribbon, 336, 96);
  fill_lacquer(c, s, kLacquer, 139);
  shade_rim(c, s, 8, kLacquerEdge, 0.5f);
  ink_outline(c, ribbon, 3, kLacquerEdge, 0.8f, 0.1f, 140);
  return save(c, path);
}

// The call-to-action icons, in the light colour of the caption beside them.
bool light_icon(const std::string& path, int kind) {
  const int n = 260;
  Canvas c(n, n);
  Mask m(n, n);
  Brush b;
  b.width = 16;
  b.dryness = 0.15f;
  b.seed = 141 + kind;
  if (kind == 0) {  // two people: the family grows
    for (float x : {95.0f, 170.0f}) {
      fill_disc(m, {x, 90}, 26);
      brush_stroke(m, arc({x, 205}, 52, 70, kPi * 1.05f, kPi * 1.95f, 24), b);
    }
  } else if (kind == 1) {  // a scroll and a brush: the year's plan
    stroke_round_rect(m, 60, 50, 130, 160, 8, 10);
    for (int k = 0; k < 4; ++k) brush_stroke(m, Path{{85, 90.0f + k * 30}, {165, 90.0f + k * 30}}, b);
    b.width = 14;
    brush_stroke(m, Path{{230, 40}, {150, 215}}, b);
    fill_polygon(m, Path{{150, 215}, {140, 240}, {162, 222}});
  } else {  // two crossed swords: the decisive battle
    for (float side : {-1.0f, 1.0f}) {
      brush_stroke(m, Path{{130 - side * 95, 40}, {130 + side * 70, 205}}, b);
      brush_stroke(m, Path{{130 + side * 40, 185}, {130 + side * 95, 150}}, b);
      fill_disc(m, {130 + side * 88, 222}, 14);
    }
  }
  c.paint(m, kLight, 0.95f);
  return save(c, path);
}

// The battle's AP bar at its natural 448 x 80: a dark lacquer bar with eight sockets, whose
// centres the battle screen places its orbs on.
bool ap_bar(const std::string& path) {
  Canvas c(448, 80);
  const Path outer = rect_outline(2, 4, 444, 72, 30, false);
  const Mask s = shape(outer, 448, 80);
  fill_lacquer(c, s, hex(0x2a2420), 151);
  shade_rim(c, s, 8, hex(0x0c0a08), 0.6f);
  ink_outline(c, rect_outline(8, 10, 432, 60, 24, false), 1.5f, kGoldLine, 0.45f, 0.2f, 152);
  for (float x : {122.0f, 162.0f, 204.0f, 243.0f, 285.0f, 323.0f, 365.0f, 404.0f}) {
    Mask socket(448, 80), rim(448, 80);
    fill_disc(socket, {x, 40}, 16);
    stroke_ring(rim, {x, 40}, 17, 2);
    c.paint(socket, hex(0x120f0d), 0.85f);
    c.paint(rim, kLight, 0.4f);
  }
  return save(c, path);
}

bool write_text(const std::string& path, const std::string& text) { return !kh::write_file_atomic(path, text); }

// Outline star, drawn white so the screens' tint gives its colour.
const char* kStarSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 1024"><path d="M786.4 921.3 L511.2 729.7 L235.9 921.3 L333.0 600.3 L65.8 397.7 L401.0 390.9 L511.2 74.1 L621.3 390.9 L956.5 397.7 L689.3 600.3 Z" fill="none" stroke="#ffffff" stroke-width="56" stroke-linejoin="round"/></svg>)";
const char* kTriangleSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><path d="M10 20 L54 20 L32 48 Z" fill="#6f6253" stroke="#6f6253" stroke-width="4" stroke-linejoin="round"/></svg>)";
const char* kRefreshSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><path d="M50 22 A21 21 0 1 0 53 38" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/><path d="M42 10 L55 22 L40 28 Z" fill="#ffffff"/></svg>)";
const char* kPlaceholderSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128"><circle cx="64" cy="64" r="54" fill="#e0d1b9" stroke="#92816b" stroke-width="6" stroke-dasharray="14 9"/><path d="M44 78 Q64 30 84 50 Q70 60 64 86" fill="none" stroke="#594b3c" stroke-width="7" stroke-linecap="round"/><circle cx="64" cy="98" r="5" fill="#594b3c"/></svg>)";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Job> jobs = {
      {"assets/ui/public/btn-primary.png", [](auto& p) { return red_button(p, 1020, 460, 60, 1); }},
      {"assets/ui/public/recruitment-confirm-button-empty.png", [](auto& p) { return red_button(p, 1516, 452, 56, 2); }},
      {"assets/ui/create_family/btn-establish-family-v1.png", [](auto& p) { return red_swash(p, 1440, 508, kLacquer, 3); }},
      {"assets/ui/battle/battle-title-ink-banner-v1.png", [](auto& p) { return red_swash(p, 1280, 256, hex(0x221c18), 4); }},
      {"assets/ui/public/btn-paper-large.png", [](auto& p) { return paper_button(p, 1000, 272, 5); }},
      {"assets/ui/public/btn-paper-small.png", [](auto& p) { return paper_button(p, 640, 252, 6); }},
      {"assets/ui/public/recruitment-roster-outer-frame.png", roster_frame},
      {"assets/ui/public/portrait-frame-base.png", portrait_ring},
      {"assets/ui/create_family/create-family-title-plaque-v1.png", [](auto& p) { return plaque_picture(p, 2000, 620, 18, 182, 1953, 417, 52, 31); }},
      {"assets/ui/create_family/section-label-plaque-v1.png", [](auto& p) { return plaque_picture(p, 1790, 360, 12, 14, 1761, 327, 0, 41); }},
      {"assets/ui/create_family/surname-input-frame-v1.png", [](auto& p) { return plaque_picture(p, 2140, 640, 57, 105, 2059, 508, 44, 51); }},
      {"assets/ui/create_family/emblem-selected-overlay.png", emblem_overlay},
      {"assets/ui/main/divider-progress.png", progress_divider},
      {"assets/ui/public/initial-character-divider.png", founder_divider},
      {"assets/ui/public/action-jade-ring-88.png", [](auto& p) { return orb_picture(p, 176, 6, kJade, 7); }},
      {"assets/ui/public/recruitment-selected-check-88.png", check_mark},
      {"assets/ui/main/landscape-seal-v4-alpha.png", landscape_seal},
      {"assets/ui/main/title-brush-v2-alpha.png", title_brush},
      {"assets/ui/main/small-seal-vesko-v3-alpha.png", small_seal},
      {"assets/ui/battle/ap-orb-ally-blue-v1.png", [](auto& p) { return orb_picture(p, 104, 4, hex(0x3d6a86), 8); }},
      {"assets/ui/battle/ap-orb-enemy-red-v1.png", [](auto& p) { return orb_picture(p, 104, 4, kSelectRed, 9); }},
      {"assets/ui/game/cultivation-home-ui/06-action-orb-available.png", [](auto& p) { return orb_picture(p, 176, 8, kJade, 10); }},
      {"assets/ui/game/cultivation-home-ui/07-action-orb-empty.png", empty_orb},
      {"assets/ui/game/cultivation-home-ui/01-clan-name-plaque.png", [](auto& p) { return plaque_picture(p, 556, 264, 8, 8, 540, 248, 30, 132); }},
      // The year plaque doubles as the header rail's nine-patch: its border stays inside 24
      // pixels at the sides and 28 at the top and bottom, and it carries no end ornaments.
      {"assets/ui/game/cultivation-home-ui/02-year-plaque.png", [](auto& p) { return plaque_picture(p, 240, 96, 2, 2, 236, 92, -1, 131); }},
      {"assets/ui/game/cultivation-home-ui/03-season-plaque.png", season_plaque},
      {"assets/ui/game/cultivation-home-ui/04-settings-button.png", settings_button},
      {"assets/ui/game/cultivation-home-ui/05-action-bar.png", action_bar},
      {"assets/ui/game/cultivation-home-ui/09-location-plaque-normal.png", [](auto& p) { return plaque_picture(p, 152, 440, 4, 4, 144, 432, 18, 133); }},
      {"assets/ui/game/cultivation-home-ui/11-countdown-plaque.png", countdown_plaque},
      {"assets/ui/game/cultivation-home-ui/12-icon-recruit-family.png", [](auto& p) { return light_icon(p, 0); }},
      {"assets/ui/game/cultivation-home-ui/13-icon-action-plan.png", [](auto& p) { return light_icon(p, 1); }},
      {"assets/ui/game/cultivation-home-ui/14-icon-final-battle.png", [](auto& p) { return light_icon(p, 2); }},
      {"assets/ui/battle/ap-bar-empty-8-v3.png", ap_bar},
      {"assets/ui/public/pentagram.svg", [](auto& p) { return write_text(p, kStarSvg); }},
      {"assets/ui/public/triangle.svg", [](auto& p) { return write_text(p, kTriangleSvg); }},
      {"assets/ui/public/refresh.svg", [](auto& p) { return write_text(p, kRefreshSvg); }},
      {"assets/ui/public/skill/skill-placeholder.svg", [](auto& p) { return write_text(p, kPlaceholderSvg); }},
  };
  return run_jobs(argc, argv, jobs);
}
