/*
 * Reads the home's layout settings from tune files and turns some of them into rectangles. Each
 * loader starts from a struct's defaults or from values passed in, and replaces them with what its
 * file gives, passed through the shared limiting helpers. Hit areas and the countdown take a
 * second step: _location_hit_rect lays the loaded overrides over the location table, and
 * countdown_rect places the box relative to the mountain gate's plaque, so it needs the location
 * plaque's tune as well.
 */
#include "screens/cultivation_home/home_tune.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "kit/layout.hpp"
#include "kit/tune_files.hpp"

namespace kh::cultivation_home {

namespace {

// At this scale one pixel of the landscape already covers the whole canvas.
constexpr double kSceneScaleMax = 1920;

PlaqueTune plaque_tune(std::string_view file, PlaqueTune defaults) {
  const Json tune = read_tune_file(file);
  return {tune_length(tune, "width", defaults.width), tune_length(tune, "height", defaults.height),
          tune_font_size(tune, "font_size", defaults.font_size),
          tune_margin(tune, "outline_size", defaults.outline_size)};
}

// Keeps "not given" apart from a given 0, which a plain default could not do. A value of another
// type, such as a string, counts as not given.
std::optional<double> optional_real(const Json& object, std::string_view key) {
  if (!value_at(object, key).is_number()) return std::nullopt;
  return read_real(object, key, 0);
}

}  // namespace

SceneTune _load_scene_tune() {
  const Json tune = read_tune_file(SCENE_TUNE_FILE);
  SceneTune out;
  out.offset_x = tune_even(tune, "offset_x", out.offset_x);
  out.offset_y = tune_even(tune, "offset_y", out.offset_y);
  out.scale = std::min(tune_real(tune, "scale", out.scale), kSceneScaleMax);
  return out;
}

// The default rail height follows the year plaque: a plaque 80 high gives a rail of 88. The caller
// therefore needs the year plaque's tune first.
HeaderRailTune _load_header_bg_tune(double year_plaque_height) {
  const Json tune = read_tune_file(HEADER_RAIL_TUNE_FILE);
  HeaderRailTune out;
  out.draw_h = tune_length(tune, "draw_h", year_plaque_height + 8);
  if (has_key(tune, "total_w"))
    out.total_w = _even(std::clamp(tune_real(tune, "total_w", out.total_w), 200.0, 1400.0));
  out.y_offset = tune_even(tune, "y_offset", out.y_offset);
  out.margins = {double(tune_margin(tune, "margin_left", 24)), double(tune_margin(tune, "margin_top", 28)),
                 double(tune_margin(tune, "margin_right", 24)), double(tune_margin(tune, "margin_bottom", 28))};
  return out;
}

PlaqueTune _load_clan_plaque_tune() { return plaque_tune(CLAN_PLAQUE_TUNE_FILE, {278, 132, 72, 2}); }

// The year plaque's values come from year_plaque_tune and not from a file named here, so the
// limits are applied to its result.
PlaqueTune _load_year_plaque_tune() {
  const YearPlaqueTune tune = year_plaque_tune(200, 80);
  return {clamp_length(tune.width), clamp_length(tune.height), clamp_font_size(tune.font_size, YEAR_FONT_SIZE),
          std::max(tune.outline_size, 0)};
}

PlaqueTune _load_season_plaque_tune() { return plaque_tune(SEASON_PLAQUE_TUNE_FILE, {56, 56, 34, 0}); }

LocationPlaqueTune _load_location_plaque_tune() {
  const Json tune = read_tune_file(LOCATION_PLAQUE_TUNE_FILE);
  LocationPlaqueTune out;
  out.width = tune_length(tune, "width", out.width);
  out.height = tune_length(tune, "height", out.height);
  out.font_size = tune_font_size(tune, "font_size", out.font_size);
  return out;
}

HitMap _load_location_hit_map() {
  const Json tune = read_tune_file(LOCATION_HIT_TUNE_FILE);
  HitMap out;
  for (const Location& location : LOCATIONS) {
    const Json& entry = value_at(tune, location.id);
    // A location without an object gets no entry in the map and keeps its table area.
    if (!entry.is_object()) continue;
    out[std::string(location.id)] = {optional_real(entry, "x"), optional_real(entry, "y"), optional_real(entry, "w"),
                                     optional_real(entry, "h")};
  }
  return out;
}

// Each value is replaced on its own. If the file gives only w = 500 for the gatehouse, {80, 840,
// 420, 340} becomes {80, 840, 500, 340}; giving only x shifts the area without changing its width.
Rect _location_hit_rect(const Location& location, const HitMap& hit_map) {
  Rect area = location.hit;
  if (auto it = hit_map.find(location.id); it != hit_map.end()) {
    const HitOverride& o = it->second;
    area = {o.x.value_or(area.x), o.y.value_or(area.y), o.w.value_or(area.w), o.h.value_or(area.h)};
  }
  return _even_rect(area);
}

CountdownTune _load_countdown_tune() {
  const Json tune = read_tune_file(COUNTDOWN_TUNE_FILE);
  CountdownTune out;
  out.width = tune_length(tune, "width", out.width);
  out.height = tune_length(tune, "height", out.height);
  out.font_size = tune_font_size(tune, "font_size", out.font_size);
  out.gap_from_plaque = tune_even(tune, "gap_from_plaque", out.gap_from_plaque);
  const std::optional<double> x = optional_real(tune, "pos_x"), y = optional_real(tune, "pos_y");
  // One coordinate alone is ignored, and the box then stays under the plaque.
  if (x && y) out.position = Vec2{_even(*x), _even(*y)};
  return out;
}

// By default the box is centred under the plaque: x = 920 + 76/2 - 168/2 = 874 and y = 1120 + 220
// + 12 = 1352. A tuned position replaces the corner only; the size still comes from the tune.
Rect countdown_rect(const CountdownTune& tune, const LocationPlaqueTune& plaque) {
  const Vec2 gate = location_by_id("mountain_gate").plaque;
  const Vec2 corner = tune.position.value_or(
      Vec2{_even(gate.x + plaque.width / 2 - tune.width / 2), _even(gate.y + plaque.height + tune.gap_from_plaque)});
  return {corner.x, corner.y, tune.width, tune.height};
}

}  // namespace kh::cultivation_home
