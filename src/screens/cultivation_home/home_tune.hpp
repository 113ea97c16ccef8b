#pragma once
// The clan home's tune files: optional JSON objects in assets/ui/test that move and size the
// layout, read while the screen is built (a changed file shows at the next entry). A missing
// file, or one that is not an object, gives every default; a missing key its own. Every value
// is held to a sane range (kit/tune_files.hpp): lengths through _even and at most
// TUNE_LENGTH_MAX, an element of size 0 or less draws nothing, font sizes 1 to 400, margins
// at least 0.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"
#include "engine/painter.hpp"
#include "screens/cultivation_home/home_rules.hpp"

namespace kh::cultivation_home {

inline constexpr std::string_view SCENE_TUNE_FILE = "cultivation-scene-tune.json";
inline constexpr std::string_view HEADER_RAIL_TUNE_FILE = "header-rail-tune.json";
inline constexpr std::string_view CLAN_PLAQUE_TUNE_FILE = "clan-plaque-tune.json";
inline constexpr std::string_view SEASON_PLAQUE_TUNE_FILE = "season-plaque-tune.json";
inline constexpr std::string_view LOCATION_PLAQUE_TUNE_FILE = "location-plaque-tune.json";
inline constexpr std::string_view LOCATION_HIT_TUNE_FILE = "location-hit-tune.json";
inline constexpr std::string_view COUNTDOWN_TUNE_FILE = "mountain-countdown-tune.json";

// The landscape: its top-left corner and its scale (drawn 1080 × scale by 1920 × scale).
struct SceneTune {
  double offset_x = 0, offset_y = 0;
  double scale = 1.0;
};
SceneTune _load_scene_tune();

// The header rail: the year plaque picture as a nine-patch under the whole row.
struct HeaderRailTune {
  double draw_h = 88;
  double total_w = 1080;  // 200 to 1400
  double y_offset = 0;
  Margins margins{24, 28, 24, 28};
};
HeaderRailTune _load_header_bg_tune(double year_plaque_height);

// A plaque of the header row.
struct PlaqueTune {
  double width = 0, height = 0;
  int font_size = 0, outline_size = 0;
};
PlaqueTune _load_clan_plaque_tune();    // 278 × 132, 72, outline 2
PlaqueTune _load_year_plaque_tune();    // 200 × 80, 38, outline 1
PlaqueTune _load_season_plaque_tune();  // 56 × 56, 34, no outline

// The four location plaques (and where the countdown sits by default).
struct LocationPlaqueTune {
  double width = 76, height = 220;
  int font_size = 40;
};
LocationPlaqueTune _load_location_plaque_tune();

// Hit areas moved by the tune file, by location id: each of x, y, w, h where the file gives it.
struct HitOverride {
  std::optional<double> x, y, w, h;
};
using HitMap = std::map<std::string, HitOverride, std::less<>>;
HitMap _load_location_hit_map();
// The location's hit area: its table area with the file's values in place, taken to even.
Rect _location_hit_rect(const Location& location, const HitMap& hit_map);

// The countdown box under the 山门 plaque, or where pos_x and pos_y (both) put it.
struct CountdownTune {
  double width = 168, height = 48;
  int font_size = 24;
  double gap_from_plaque = 12;
  std::optional<Vec2> position;
};
CountdownTune _load_countdown_tune();
// The box on the canvas for a location plaque of that size.
Rect countdown_rect(const CountdownTune& tune, const LocationPlaqueTune& plaque);

}  // namespace kh::cultivation_home
