/*
 * Reads layout numbers from JSON files and brings them into the ranges and number types that
 * drawing needs. Each element's reader loads its object with read_tune_file and takes values
 * through the tune helpers, passing the struct's or the caller's defaults as fallbacks. A failed
 * load yields an empty object, so the readers need no error path of their own.
 */
#include "kit/tune_files.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "kit/layout.hpp"

namespace kh {

namespace {

// Whole layout numbers stay well inside int; both bounds are even.
constexpr double kWholeLimit = 1'000'000'000;

}  // namespace

Json read_tune_file(std::string_view file_name) {
  auto path = paths::resource_path(std::string(TUNE_DIR) + "/" + std::string(file_name));
  if (!path || !file_exists(*path)) return Json::object();
  auto text = read_file(*path);
  if (!text) return Json::object();
  Json parsed = parse_json(*text);
  return parsed.is_object() ? parsed : Json::object();
}

double tune_real(const Json& tune, std::string_view key, double fallback) { return read_real(tune, key, fallback); }

double tune_even(const Json& tune, std::string_view key, double fallback) {
  return _even(tune_real(tune, key, fallback));
}

int tune_even_int(const Json& tune, std::string_view key, int fallback) {
  // The clamp comes before the cast, since converting a double beyond int's range is undefined in
  // C++.
  return static_cast<int>(std::clamp(tune_even(tune, key, fallback), -kWholeLimit, kWholeLimit));
}

int tune_int(const Json& tune, std::string_view key, int fallback) {
  return static_cast<int>(read_int(tune, key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Only the top is limited: a result over 1920 becomes 1920, while zero and negative lengths pass
// on to the caller.
double clamp_length(double length) { return std::min(_even(length), TUNE_LENGTH_MAX); }

double tune_length(const Json& tune, std::string_view key, double fallback) {
  return clamp_length(tune_real(tune, key, fallback));
}

// With a fallback of 38, size 0 gives 38, 500 gives 400 and 24 stays. The fallback is returned as
// it is, without the upper limit.
int clamp_font_size(int size, int fallback) { return size < 1 ? fallback : std::min(size, TUNE_FONT_MAX); }

int tune_font_size(const Json& tune, std::string_view key, int fallback) {
  return clamp_font_size(tune_int(tune, key, fallback), fallback);
}

// The floor applies to the fallback as well, so a negative default also gives 0.
int tune_margin(const Json& tune, std::string_view key, int fallback) { return std::max(tune_int(tune, key, fallback), 0); }

RosterFrameTune _roster_frame_tune() {
  Json tune = read_tune_file(FRAME_TUNE_FILE);
  RosterFrameTune out;
  out.scale = tune_real(tune, "scale", out.scale);
  out.margin = tune_even_int(tune, "margin", out.margin);
  out.fill_inset = tune_even_int(tune, "fill_inset", out.fill_inset);
  return out;
}

// Each call reads and parses the file again, so a loop should keep the result.
int _roster_frame_fill_inset() { return _roster_frame_tune().fill_inset; }

double _frame_inner_inset() { return tune_even(read_tune_file(LINE_INSET_TUNE_FILE), "inset", FRAME_INNER_INSET); }

ConfirmTune confirm_tune(Vec2 default_size) {
  Json tune = read_tune_file(CONFIRM_TUNE_FILE);
  ConfirmTune out;
  out.size = default_size;
  // Without a tune the caller's size comes back exactly as given. Once the file holds any key, a
  // size it leaves out still goes through _even.
  if (tune.empty()) return out;
  out.size = {tune_even(tune, "w", default_size.x), tune_even(tune, "h", default_size.y)};
  out.y = tune_even(tune, "y", CONFIRM_DEFAULT_Y);
  return out;
}

YearPlaqueTune year_plaque_tune(double default_width, double default_height) {
  Json tune = read_tune_file(YEAR_PLAQUE_TUNE_FILE);
  YearPlaqueTune out;
  out.width = tune_even(tune, "width", default_width);
  out.height = tune_even(tune, "height", default_height);
  out.font_size = tune_int(tune, "font_size", out.font_size);
  out.outline_size = tune_int(tune, "outline_size", out.outline_size);
  return out;
}

}  // namespace kh
