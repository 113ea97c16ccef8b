// Portrait sheets: 50 people of each gender, each a 2 x 2 sheet of one face from youth (top
// left) to old age (bottom right). Every face comes from seeded parameters, so a person stays
// recognisable while the hair greys and thins, lines gather and the back bends.
#include <cmath>
#include <cstdio>

#include "art/jobs.hpp"
#include "art/layer.hpp"
#include "art/noise.hpp"
#include "art/raster.hpp"
#include "core/rng.hpp"

using namespace kh::art;

namespace {

// Nearly all sizes in paint_age are fractions of this, so the drawing scales with it. The blur of
// the blush and the corner radius of the topknot band are plain pixels and would not.
constexpr int kCell = 512;
constexpr float kPi = 3.14159265f;
constexpr Rgb kOutline = hex(0x3b2a20);

enum class Hair { topknot, bun, loose, hairpins, cap };

// What stays the same through all four ages; paint_age derives the rest from the age. Lengths are
// fractions of the cell. face_w, face_h and eye_size act as radii and eye_gap is measured from the
// middle of the face, while mouth_w is a full width: a face_w of 0.15 gives a face about 154
// pixels wide.
struct Person {
  bool female;
  float turn;            // -1 .. 1: which way and how far the face turns
  float face_w, face_h, jaw;
  Rgb skin, lips, robe, collar, hair_ink, pin;
  float eye_gap, eye_size, eye_tilt, brow_weight, brow_arch, nose_len, mouth_w;
  Hair hair;
  int beard;             // 0 none, 1 moustache and goatee, 2 full
  float grey_start;      // how early the hair greys
  float build;           // shoulder width
};

float pick(kh::SeededRng& rng, float lo, float hi) { return float(rng.real_range(lo, hi)); }

// The list must not be empty. An item listed twice is twice as likely, which the hair lists use.
// The result is returned by value because the list's storage ends with the calling expression.
template <typename T>
T choose(kh::SeededRng& rng, std::initializer_list<T> items) {
  return *(items.begin() + rng.index(int64_t(items.size())));
}

// All fields draw from one stream, so adding, removing or moving a draw changes every field after
// it. Men and women also use different numbers of draws: only women draw for lips, only men for a
// beard. As 104729 is not a multiple of 7919, no man and woman share a seed; id 3 gives 23757 and
// 128486.
Person make_person(int id, bool female) {
  kh::SeededRng rng(uint64_t(id) * 7919u + (female ? 104729u : 0u));
  Person p;
  p.female = female;
  // The size of the turn stays between 0.35 and 0.8, so no face looks straight ahead and the later
  // tests of its sign need no case for zero.
  p.turn = pick(rng, 0.35f, 0.8f) * (rng.randf() < 0.5 ? -1.0f : 1.0f);
  p.face_w = female ? pick(rng, 0.145f, 0.165f) : pick(rng, 0.155f, 0.185f);
  p.face_h = pick(rng, 0.19f, 0.225f);
  p.jaw = pick(rng, 0.0f, 1.0f);
  p.skin = mix(hex(0xf1dcc2), hex(0xd9b690), pick(rng, 0, 1));
  p.lips = female ? mix(hex(0xb8524a), hex(0xc9786a), pick(rng, 0, 1)) : hex(0xa8695a);
  p.robe = choose(rng, {hex(0x3e4f6b), hex(0xa67c45), hex(0x6b7046), hex(0x6e4458), hex(0x5b6670),
                        hex(0x8c4a36), hex(0x3f6b66), hex(0xa8906a), hex(0x4a4038), hex(0x7d5a7a)});
  p.collar = choose(rng, {hex(0xece4d4), hex(0xd8c9a8), hex(0x9e3428), hex(0x2c2f3a), hex(0x6f8f7a)});
  p.hair_ink = mix(hex(0x17120f), hex(0x3a2a20), pick(rng, 0, 0.6f));
  p.pin = choose(rng, {hex(0xc9a36a), hex(0x5f8f7a), hex(0xb83a2a), hex(0xe8e0d0)});
  p.eye_gap = pick(rng, 0.058f, 0.074f);
  p.eye_size = pick(rng, 0.024f, 0.034f);
  p.eye_tilt = pick(rng, -0.08f, 0.22f);
  p.brow_weight = female ? pick(rng, 0.005f, 0.009f) : pick(rng, 0.008f, 0.015f);
  p.brow_arch = pick(rng, 0.0f, 1.0f);
  p.nose_len = pick(rng, 0.045f, 0.07f);
  p.mouth_w = pick(rng, 0.032f, 0.05f);
  // Buns have two chances in five among women, topknots two in five among men. Only women get
  // hairpins and only men the cap.
  p.hair = female ? choose(rng, {Hair::bun, Hair::hairpins, Hair::loose, Hair::bun, Hair::topknot})
                  : choose(rng, {Hair::topknot, Hair::cap, Hair::loose, Hair::topknot, Hair::bun});
  p.beard = female ? 0 : int(rng.index(3));
  p.grey_start = pick(rng, -0.1f, 0.15f);
  p.build = female ? pick(rng, 0.3f, 0.34f) : pick(rng, 0.34f, 0.4f);
  return p;
}

// A line that starts thin and tapers at both ends. Where a stroke should begin broad, as with
// brows and the hair stick, the caller raises start_width afterwards.
Brush pen(float width, uint32_t seed, float dryness = 0.1f) {
  Brush b = brush(width, dryness, seed);
  b.taper_in = 0.2f;
  b.taper_out = 0.35f;
  b.start_width = 0.3f;
  return b;
}

// One age of one person, painted into a cell of the sheet.
void paint_age(Canvas& sheet, int ox, int oy, const Person& p, int age, uint32_t seed) {
  const float S = kCell;
  // The tables here are indexed by age, which must be 0 to 3. Stoop lowers the head and pushes it
  // towards the turn: the head's centre sits about 200 pixels down the cell in youth and 218 in
  // old age.
  const float stoop = std::vector<float>{0, 0.006f, 0.018f, 0.036f}[age];
  // The personal offset is left out for age 0, so youth is never grey. The upper clamp matters in
  // old age, where 0.88 + 0.15 would pass 1; at 0.95 a trace of the person's own hair colour
  // remains.
  const float grey = std::clamp(std::vector<float>{0, 0.12f, 0.5f, 0.88f}[age] + p.grey_start * (age > 0), 0.0f, 0.95f);
  const float thin = std::vector<float>{1, 0.97f, 0.9f, 0.8f}[age];
  const Rgb hair = mix(p.hair_ink, hex(0xe6e2da), grey);
  const Vec2 head{S * (0.5f + p.turn * 0.02f + p.turn * stoop * 0.6f), S * (0.39f + stoop)};
  const float fw = p.face_w * S, fh = p.face_h * S * (age >= 2 ? 1.02f : 1.0f);
  // The eyes move by this amount, the mouth by 1.3 times and the nose by 1.6 times as much. The
  // unequal shifts are what make a flat oval seem to turn.
  const float look = p.turn * fw * 0.18f;  // features shift towards the turn
  // Turns cell coordinates into sheet coordinates; a layer's local() then turns those into
  // coordinates of its mask, so points need both steps. A forgotten at() does not show in the
  // youth's cell, where both offsets are 0.
  auto at = [&](float x, float y) { return Vec2{ox + x, oy + y}; };
  auto layer = [&]() { return Layer(float(ox), float(oy), float(ox + kCell), float(oy + kCell)); };

  // Hair behind the head: the fall of loose hair, the back of a bun.
  {
    // Painted before everything else in the cell, so body and face cover its middle. For a topknot
    // or a cap the mask stays blank.
    Layer back = layer();
    if (p.hair == Hair::loose) {
      const float len = S * (p.female ? 0.36f : 0.26f) * thin;
      fill_polygon(back.mask, back.local(smooth(Path{at(head.x - fw * 1.1f, head.y - fh * 0.5f), at(head.x - fw * 1.3f, head.y + len * 0.5f),
                                                      at(head.x - fw * 1.1f, head.y + len), at(head.x, head.y + len * 0.8f),
                                                      at(head.x + fw * 1.1f, head.y + len), at(head.x + fw * 1.3f, head.y + len * 0.5f),
                                                      at(head.x + fw * 1.1f, head.y - fh * 0.5f)}, 8)));
    }
    if (p.hair == Hair::bun || p.hair == Hair::hairpins)
      fill_disc(back.mask, back.local(at(head.x - p.turn * fw * 0.7f, head.y - fh * 0.75f)), fw * 0.62f * thin);
    back.paint_onto(sheet, hair, 0.96f);
  }
  // Robe and shoulders, lower as the back bends.
  const float shoulder_y = S * (0.7f + stoop * 1.2f);
  const float sw = S * p.build * (age == 3 ? 0.96f : 1.0f);
  // The left outline runs from the neck down to the hem and the right one from the hem up to the
  // neck, so that joined end to end they form one outline that does not cross itself. Both are
  // also kept apart, because the collar step inks them as open lines without a stroke along the
  // hem.
  Path robe = smooth(Path{at(head.x - fw * 0.55f, head.y + fh * 0.9f), at(S * 0.5f - sw * 0.9f, shoulder_y),
                          at(S * 0.5f - sw * 1.25f, S * 0.9f), at(S * 0.5f - sw * 1.3f, S * 1.0f)}, 8);
  Path right = smooth(Path{at(S * 0.5f + sw * 1.3f, S * 1.0f), at(S * 0.5f + sw * 1.25f, S * 0.9f),
                           at(S * 0.5f + sw * 0.9f, shoulder_y), at(head.x + fw * 0.55f, head.y + fh * 0.9f)}, 8);
  Path body = robe;
  body.insert(body.end(), right.begin(), right.end());
  {
    Layer l = layer();
    fill_polygon(l.mask, l.local(body));
    l.weather(0.12f, seed);
    l.paint_onto(sheet, p.robe);
    // Folds of the sleeves.
    Layer folds = layer();
    for (float side : {-1.0f, 1.0f})
      brush_stroke(folds.mask, folds.local(smooth(Path{at(S * 0.5f + side * sw * 0.75f, shoulder_y + S * 0.06f),
                                                       at(S * 0.5f + side * sw * 0.95f, S * 0.88f), at(S * 0.5f + side * sw * 0.9f, S * 0.99f)}, 6)),
                   pen(S * 0.008f, seed + 3, 0.3f));
    folds.paint_onto(sheet, kOutline, 0.5f);
  }
  // Neck, then the crossed collar, right over left.
  {
    // Starts half a face height below the head's centre, well above the chin, so the face painted
    // later covers the top and no gap shows between them.
    Layer neck = layer();
    fill_polygon(neck.mask, neck.local(Path{at(head.x - fw * 0.42f, head.y + fh * 0.5f), at(head.x + fw * 0.42f, head.y + fh * 0.5f),
                                            at(head.x + fw * 0.48f, head.y + fh * 1.15f), at(head.x - fw * 0.48f, head.y + fh * 1.15f)}));
    neck.paint_onto(sheet, scaled(p.skin, 0.93f));
    Layer collar = layer(), edge = layer();
    const float cx = S * 0.5f + p.turn * S * 0.01f, cy = head.y + fh * 1.02f;
    const Path left_band{at(cx - fw * 0.75f, cy - fh * 0.08f), at(cx - fw * 0.45f, cy - fh * 0.15f), at(cx + fw * 0.35f, S * 0.86f), at(cx + fw * 0.05f, S * 0.92f)};
    const Path right_band{at(cx + fw * 0.75f, cy - fh * 0.08f), at(cx + fw * 0.45f, cy - fh * 0.15f), at(cx - fw * 0.1f, S * 0.8f), at(cx + fw * 0.2f, S * 0.84f)};
    fill_polygon(collar.mask, collar.local(left_band));
    fill_polygon(collar.mask, collar.local(right_band));
    collar.paint_onto(sheet, p.collar);
    // Points 1 to 2 and 0 to 3 are the long sides of a band. The short ends get no line, so the
    // order of the four points must be kept.
    for (const Path& band : {left_band, right_band}) {
      brush_stroke(edge.mask, edge.local(Path{band[1], band[2]}), pen(S * 0.006f, seed + 4));
      brush_stroke(edge.mask, edge.local(Path{band[0], band[3]}), pen(S * 0.006f, seed + 5));
    }
    brush_stroke(edge.mask, edge.local(robe), pen(S * 0.01f, seed + 6, 0.25f));
    brush_stroke(edge.mask, edge.local(right), pen(S * 0.01f, seed + 7, 0.25f));
    edge.paint_onto(sheet, kOutline, 0.85f);
  }
  // The face: rounder or narrower at the jaw, a little longer and hollower with age.
  Path face;
  // Angles grow clockwise on the sheet because y points down, so a positive sine means the lower
  // half, the only part that narrows. At 45 degrees a jaw of 1 gives 1 - 0.5 * 0.36 = 0.82 of the
  // full width and a jaw of 0 gives 0.91. From age 2 on, about 0.03 more is taken off there.
  for (int i = 0; i < 48; ++i) {
    const float a = i * 2 * kPi / 48;
    const float lower = std::max(0.0f, std::sin(a));
    const float narrow = 1.0f - lower * lower * (0.18f + 0.18f * p.jaw) - (age >= 2 ? lower * 0.04f : 0.0f);
    face.push_back(at(head.x + std::cos(a) * fw * narrow, head.y + std::sin(a) * fh * (a > kPi ? 0.95f : 1.0f)));
  }
  {
    // The line layer gathers the ink of cheek, eyes, nose, mouth and wrinkles and is painted last
    // in this block. Painted earlier, it would be covered by blush and lips.
    Layer l = layer(), line = layer();
    fill_polygon(l.mask, l.local(face));
    l.paint_onto(sheet, p.skin);
    // Ear on the side away from the turn.
    const float ear_side = p.turn > 0 ? -1.0f : 1.0f;
    Layer ear = layer();
    fill_ellipse(ear.mask, ear.local(at(head.x + ear_side * fw * 0.98f, head.y + fh * 0.05f)), fw * 0.14f, fh * 0.2f);
    ear.paint_onto(sheet, scaled(p.skin, 0.95f));
    // The jaw and the far cheek are drawn; the near cheek is left open.
    Path cheek;
    // For a positive turn the arc runs from 216 degrees at the upper left, through the chin at 90,
    // to 27 at the lower right. For a negative turn it is the mirror image, from -36 to 153.
    const float from = p.turn > 0 ? 1.2f * kPi : -0.2f * kPi, to = p.turn > 0 ? 0.15f * kPi : 0.85f * kPi;
    for (int i = 0; i <= 24; ++i) {
      const float a = from + (to - from) * i / 24;
      const float lower = std::max(0.0f, std::sin(a));
      // Must stay the same formula as in the face polygon above, or the drawn line leaves the edge
      // of the skin.
      const float narrow = 1.0f - lower * lower * (0.18f + 0.18f * p.jaw) - (age >= 2 ? lower * 0.04f : 0.0f);
      // The upper half is found by the sine rather than by comparing with kPi, because this arc
      // can start at a negative angle.
      cheek.push_back(at(head.x + std::cos(a) * fw * narrow, head.y + std::sin(a) * fh * (std::sin(a) < 0 ? 0.95f : 1.0f)));
    }
    brush_stroke(line.mask, line.local(cheek), pen(S * 0.0065f, seed + 8));
    // Blush on the young.
    if (age <= 1) {
      Layer blush = layer();
      for (float side : {-1.0f, 1.0f})
        fill_ellipse(blush.mask, blush.local(at(head.x + look + side * fw * 0.5f, head.y + fh * 0.3f)), fw * 0.2f, fh * 0.1f);
      blush.mask.blur(6);
      blush.paint_onto(sheet, hex(0xd4786a), p.female ? 0.35f : 0.15f);
    }
    // Eyes and brows.
    const float ey = head.y + fh * 0.02f;
    for (float side : {-1.0f, 1.0f}) {
      const float foreshorten = 1.0f - 0.25f * std::max(0.0f, -side * p.turn);
      const Vec2 e = at(head.x + look + side * S * p.eye_gap * foreshorten, ey);
      const float r = S * p.eye_size * foreshorten * (age == 3 ? 0.9f : 1.0f);
      const float tilt = p.eye_tilt * side;
      Path lid{e + rotated(Vec2{-r, 0}, tilt), e + rotated(Vec2{-r * 0.2f, -r * 0.45f}, tilt), e + rotated(Vec2{r, -r * 0.1f}, tilt)};
      brush_stroke(line.mask, line.local(smooth(lid, 6)), pen(S * 0.008f, seed + 9));
      fill_disc(line.mask, line.local(e + Vec2{p.turn * r * 0.2f, -r * 0.05f}), r * 0.3f);
      const Vec2 brow = e + Vec2{0, -S * 0.045f};
      // Multiplying by side makes the inner end the first point for both eyes, so the broad start
      // of the brush falls near the nose and the taper at the temple. An arch of 1 lifts the
      // middle by a quarter of r; an arch of 0 leaves it level with the anchor.
      Path b{brow + Vec2{-r * 1.3f * side, r * 0.35f}, brow + Vec2{0, -r * 0.25f * p.brow_arch}, brow + Vec2{r * 1.3f * side, r * (0.3f - 0.3f * p.brow_arch)}};
      Brush bb = pen(S * p.brow_weight, seed + 10, 0.2f);
      bb.start_width = 0.9f;
      brush_stroke(line.mask, line.local(smooth(b, 6)), bb);
      if (age >= 1)  // lines at the corners of the eyes
        for (int k = 0; k < age; ++k) {
          // One line per age step: the first slants up, the second is level and the third slants
          // down, so the fan fills in with the years.
          const Vec2 c = e + Vec2{side * r * 1.25f, -r * 0.1f + k * r * 0.35f};
          brush_stroke(line.mask, line.local(Path{c, c + Vec2{side * r * 0.6f, (k - 1) * r * 0.3f}}), pen(S * 0.003f, seed + 11));
        }
    }
    // Nose and mouth.
    const Vec2 nose = at(head.x + look * 1.6f, ey + S * p.nose_len);
    brush_stroke(line.mask, line.local(smooth(Path{nose + Vec2{-p.turn * S * 0.01f, -S * p.nose_len * 0.7f}, nose + Vec2{p.turn * S * 0.012f, 0},
                                                   nose + Vec2{-p.turn * S * 0.012f, S * 0.006f}}, 6)), pen(S * 0.005f, seed + 12));
    // Measured from the same nose length, so a longer nose also pushes the mouth down.
    const Vec2 mouth = at(head.x + look * 1.3f, ey + S * p.nose_len + S * 0.045f);
    const float mw = S * p.mouth_w * 0.5f;
    Layer lip = layer();
    fill_ellipse(lip.mask, lip.local(mouth + Vec2{0, S * 0.004f}), mw * 0.8f, S * 0.008f);
    lip.paint_onto(sheet, p.lips, age >= 2 ? 0.45f : 0.8f);
    brush_stroke(line.mask, line.local(smooth(Path{mouth + Vec2{-mw, 0}, mouth + Vec2{0, S * 0.003f}, mouth + Vec2{mw, -S * 0.002f}}, 6)), pen(S * 0.005f, seed + 13));
    // Folds beside the mouth and across the brow, deeper with each age.
    if (age >= 1)
      for (float side : {-1.0f, 1.0f}) {
        const Vec2 top = nose + Vec2{side * S * 0.028f, -S * 0.004f};
        // The last argument strengthens the fold from 0.5 at age 1 to 1.0 at age 3, while its
        // length grows from about 23 to 33 pixels.
        brush_stroke(line.mask, line.local(smooth(Path{top, top + Vec2{side * S * 0.012f, S * 0.03f}, top + Vec2{side * S * 0.008f, S * (0.035f + 0.01f * age)}}, 5)),
                     pen(S * 0.0035f, seed + 14), 0.25f + 0.25f * age);
      }
    // The bound is zero or less for ages 0 and 1, so the brow stays smooth; age 2 gets one line
    // and age 3 two.
    for (int k = 0; k < age - 1; ++k) {
      const float y = head.y - fh * (0.42f + 0.08f * k);
      brush_stroke(line.mask, line.local(smooth(Path{at(head.x - fw * 0.35f, y), at(head.x, y - S * 0.004f), at(head.x + fw * 0.35f, y)}, 5)),
                   pen(S * 0.003f, seed + 15), 0.5f);
    }
    line.paint_onto(sheet, kOutline, 0.9f);
  }
  // Hair over the head: the hairline, then the style's knot, bun, pins or cap.
  {
    Layer l = layer(), accent = layer();
    const float recede = (!p.female && age >= 2) ? fh * 0.08f * (age - 1) : 0.0f;
    // Despite the name this is the mass of hair, used by every style; the hat is a layer of its
    // own. The points go over the crown from left to right and come back along the hairline from
    // right to left, which closes a crescent. Its arc lies a little outside the skull so that no
    // skin shows above it.
    Path cap;
    for (int i = 0; i <= 24; ++i) {
      const float a = kPi + i * kPi / 24;
      cap.push_back(at(head.x + std::cos(a) * fw * 1.06f, head.y - fh * 0.05f + std::sin(a) * fh * 1.08f));
    }
    const float hairline = head.y - fh * 0.45f + recede;
    cap.push_back(at(head.x + fw * 0.9f, head.y - fh * 0.1f));
    cap.push_back(at(head.x + fw * 0.5f, hairline));
    cap.push_back(at(head.x - look, hairline + fh * 0.04f));
    cap.push_back(at(head.x - fw * 0.5f, hairline));
    cap.push_back(at(head.x - fw * 0.9f, head.y - fh * 0.1f));
    if (p.hair == Hair::cap) {
      // A scholar's cap: a dark rounded crown with a band and two short wings behind.
      fill_polygon(l.mask, l.local(cap));
      Layer hat = layer();
      const Vec2 top = at(head.x - p.turn * fw * 0.1f, head.y - fh * 1.05f);
      // The rectangle takes plain mask coordinates, not a point, so the corner is worked out from
      // the converted centre.
      fill_round_rect(hat.mask, hat.local(top).x - fw * 0.95f, hat.local(top).y - fh * 0.35f, fw * 1.9f, fh * 0.75f, fw * 0.5f);
      fill_polygon(hat.mask, hat.local(Path{top + Vec2{-fw * 1.05f, fh * 0.25f}, top + Vec2{fw * 1.05f, fh * 0.25f},
                                            top + Vec2{fw * 1.1f, fh * 0.55f}, top + Vec2{-fw * 1.1f, fh * 0.55f}}));
      for (float side : {-1.0f, 1.0f})
        fill_ellipse(hat.mask, hat.local(top + Vec2{side * fw * 1.45f, fh * 0.05f}), fw * 0.45f, fh * 0.07f, side * 0.2f);
      l.paint_onto(sheet, hair, 0.96f);
      hat.paint_onto(sheet, hex(0x1d1a1c), 0.96f);
    } else {
      fill_polygon(l.mask, l.local(cap));
      const Vec2 crown = at(head.x - p.turn * fw * 0.1f, head.y - fh * 1.05f);
      if (p.hair == Hair::topknot) {
        fill_disc(l.mask, l.local(crown + Vec2{0, -fh * 0.12f}), fw * 0.32f * thin);
        // On the accent layer, which is painted after the hair, so the band lies across the foot
        // of the knot. Its colour is fixed; the person's pin colour serves the bun styles.
        fill_round_rect(accent.mask, accent.local(crown).x - fw * 0.22f, accent.local(crown).y - fh * 0.05f, fw * 0.44f, fh * 0.09f, 3);
      }
      if (p.hair == Hair::bun || p.hair == Hair::hairpins) {
        const Vec2 bun = crown + Vec2{-p.turn * fw * 0.35f, -fh * 0.1f};
        // The disc painted behind the head is larger and sits lower; this one gives the part of
        // the bun that shows above the crown.
        fill_disc(l.mask, l.local(bun), fw * 0.45f * thin);
        Brush stick = pen(S * 0.009f, seed + 16, 0);
        stick.start_width = stick.end_width = 1;
        brush_stroke(accent.mask, accent.local(Path{bun + Vec2{-fw * 0.7f, fh * 0.12f}, bun + Vec2{fw * 0.6f, -fh * 0.2f}}), stick);
        fill_disc(accent.mask, accent.local(bun + Vec2{fw * 0.62f, -fh * 0.21f}), S * 0.014f);
        if (p.hair == Hair::hairpins)
          for (int k = 0; k < 3; ++k) {
            // Three blossoms in a row, at 0.3, -0.05 and -0.4 of the face width from the bun, each
            // slightly lower than the last. The petal step of 1.2566 is a fifth of a full turn.
            const Vec2 f = bun + Vec2{fw * (0.3f - 0.35f * k), fh * (0.32f + 0.04f * k)};
            for (int petal = 0; petal < 5; ++petal) fill_disc(accent.mask, accent.local(f + polar(S * 0.011f, petal * 1.2566f)), S * 0.009f);
          }
      }
      l.paint_onto(sheet, hair, 0.96f);
      accent.paint_onto(sheet, p.hair == Hair::topknot ? hex(0x6e3a2e) : p.pin, 0.95f);
    }
    // A few strands, thinning with age.
    Layer strands = layer();
    // Gives 7, 6, 6 and 5 strands over the four ages. Since t still divides by 7, the remaining
    // strands keep their places and only those at the right end drop out.
    for (int k = 0; k < int(7 * thin); ++k) {
      const float t = (k + 0.5f) / 7.0f;
      const Vec2 a0 = at(head.x - fw * 0.9f + t * fw * 1.8f, head.y - fh * 0.98f);
      brush_stroke(strands.mask, strands.local(smooth(Path{a0, a0 + Vec2{(t - 0.5f) * fw * 0.5f, fh * 0.3f}, a0 + Vec2{(t - 0.5f) * fw * 0.8f, fh * 0.5f}}, 5)),
                   pen(S * 0.003f, seed + 17 + k, 0.3f));
    }
    strands.paint_onto(sheet, mix(hair, hex(0xffffff), 0.25f), 0.35f);
  }
  // Beard, from middle age, greying with the hair.
  if (!p.female && p.beard > 0 && age >= 1) {
    Layer l = layer();
    // Repeats the position of the mouth from the face block, with the eye line written out as
    // head.y + fh * 0.02. Change one and the other must follow, or the beard comes away from the
    // lips.
    const Vec2 mouth = at(head.x + look * 1.3f, head.y + fh * 0.02f + S * p.nose_len + S * 0.045f);
    for (float side : {-1.0f, 1.0f})
      brush_stroke(l.mask, l.local(smooth(Path{mouth + Vec2{side * S * 0.004f, -S * 0.012f}, mouth + Vec2{side * S * 0.03f, -S * 0.006f},
                                               mouth + Vec2{side * S * 0.04f, S * 0.012f}}, 5)), pen(S * 0.008f, seed + 30));
    // Grows with age: about 28 pixels for a goatee at age 1 and 75 for a full beard at age 3. The
    // tip hangs a quarter lower still and leans towards the turn.
    const float len = S * (0.03f + 0.025f * age) * (p.beard == 2 ? 1.4f : 1.0f);
    const float wide = p.beard == 2 ? fw * 0.75f : fw * 0.28f;
    fill_polygon(l.mask, l.local(smooth(Path{mouth + Vec2{-wide, S * 0.01f}, mouth + Vec2{0, S * 0.02f}, mouth + Vec2{wide, S * 0.01f},
                                             mouth + Vec2{wide * 0.4f, len}, mouth + Vec2{look * 0.2f, len * 1.25f}, mouth + Vec2{-wide * 0.4f, len}}, 4)));
    l.weather(0.25f, seed + 31);
    l.paint_onto(sheet, hair, 0.9f);
  }
}

// The person is made once and shared by all four cells, which is what keeps the face the same.
// Remainder and quotient by 2 place ages 0 and 1 in the top row, 2 and 3 below. With ids up to 50
// the men's paint seeds end at 1553, clear of the women's, which start above 5000.
bool make_sheet(const std::string& path, int id, bool female) {
  const Person p = make_person(id, female);
  Canvas sheet(kCell * 2, kCell * 2);
  for (int age = 0; age < 4; ++age)
    paint_age(sheet, (age % 2) * kCell, (age / 2) * kCell, p, age, uint32_t(id * 31 + age + (female ? 5000 : 0)));
  return sheet.save_png(path, true);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Job> jobs;
  for (int id = 1; id <= 50; ++id)
    for (bool female : {false, true}) {
      char name[64];
      std::snprintf(name, sizeof name, "assets/ui/public/people/%03d-%s.png", id, female ? "female" : "male");
      // Captures id and female by value, because the loop variables are gone by the time run_jobs
      // is called.
      jobs.push_back({name, [id, female](const std::string& path) { return make_sheet(path, id, female); }});
    }
  return run_jobs(argc, argv, jobs);
}
