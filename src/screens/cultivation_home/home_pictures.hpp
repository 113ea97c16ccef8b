#pragma once
// The clan home's pictures that are computed from its art at the size they are drawn: the box
// of the clan plaque's opaque pixels (which places the header row), a one-pixel outline just
// outside the clan plaque's silhouette, the action bar as a nine-patch whose ends keep their
// look at any bar height, and the red glow around a place that wants a visit.
//
// The outline, the bar and the glow each keep their last result with its key for the whole
// run, so every entry of the home after the first reuses them; a new size or glow parameter
// computes afresh and replaces the kept one. The opaque inset is worked out at every call.
// A missing picture never stops the home: the inset falls back to the whole rectangle, the
// outline and the glow to nothing, the bar to an empty nine-patch.
#include <memory>
#include <string_view>

#include "engine/color.hpp"
#include "engine/geometry.hpp"
#include "engine/nine_patch.hpp"
#include "engine/texture.hpp"

namespace kh::cultivation_home {

inline constexpr std::string_view ACTION_BAR_PATH = "assets/ui/game/cultivation-home-ui/05-action-bar.png";
inline constexpr int ACTION_NINE_MARGIN = 24;  // in pixels of the bar picture
inline constexpr std::string_view GLOW_TUNE_FILE = "location-glow-tune.json";

// Alpha bytes: "opaque" for the inset and the outline (0.2 and up), "solid" for the glow
// (above 0.45).
inline constexpr std::uint8_t OPAQUE_ALPHA = 51;
inline constexpr std::uint8_t SOLID_ALPHA = 115;

inline constexpr int LOC_GLOW_RADIUS_PX = 30;
inline constexpr int LOC_GLOW_INWARD_RADIUS_PX = 12;
inline constexpr int LOC_GLOW_PAD_PX = 32;
inline constexpr double LOC_GLOW_INNER_ALPHA = 0.84;
inline constexpr double LOC_GLOW_OUTER_ALPHA = 0.04;
inline constexpr double LOC_GLOW_IN_NEAR_ALPHA = 0.84;
inline constexpr double LOC_GLOW_IN_FAR_ALPHA = 0.04;
inline constexpr double LOC_GLOW_FALLOFF = 2.0;
inline constexpr Color LOC_GLOW_COLOR{0.784f, 0.235f, 0.137f, 1.0f};
// A tuned radius beyond this would cost seconds per entry and shows nothing more.
inline constexpr int LOC_GLOW_RADIUS_MAX = 256;

struct GlowParams {
  int radius = LOC_GLOW_RADIUS_PX;
  int inward_radius = LOC_GLOW_INWARD_RADIUS_PX;
  int pad = LOC_GLOW_PAD_PX;
  double out_near_alpha = LOC_GLOW_INNER_ALPHA;
  double out_far_alpha = LOC_GLOW_OUTER_ALPHA;
  double in_near_alpha = LOC_GLOW_IN_NEAR_ALPHA;
  double in_far_alpha = LOC_GLOW_IN_FAR_ALPHA;
  double falloff = LOC_GLOW_FALLOFF;
  Color color = LOC_GLOW_COLOR;
};

// "location-glow-tune.json", read at every call: radii held to 0..LOC_GLOW_RADIUS_MAX, `pad`
// at least 0 and raised to radius + 2 when smaller; the near and far strengths default to the
// outward ones (and those to their older names inner_alpha and outer_alpha).
GlowParams _load_location_glow_tune();

// The rectangle of the picture's opaque pixels at the draw size (rounded, at least 1 × 1);
// the whole draw rectangle without a picture or without an opaque pixel.
Rect _opaque_inset(const TexturePtr& picture, Vec2 draw_size);

// The outline of `radius` pixels in `color` on the transparent side of the picture's opaque
// silhouette, at the draw size; none without a picture.
TexturePtr _make_silhouette_outer_stroke(const TexturePtr& picture, Vec2 draw_size, int radius, Color color);

// The action bar picture brought to the bar's height, as a nine-patch stretched over the bar.
std::unique_ptr<NinePatch> _make_action_bar_nine(Vec2 draw_size);

// The glow for a plaque picture at the draw size (taken down to even), `pad` larger on every
// side; none without a picture.
TexturePtr _make_plaque_edge_glow(const TexturePtr& picture, Vec2 draw_size, const GlowParams& params);

// How often each kept picture has been computed in this run, and forgetting them (tests).
struct PictureWork {
  int strokes = 0, bars = 0, glows = 0;
};
PictureWork picture_work();
void forget_kept_pictures();

}  // namespace kh::cultivation_home
