#pragma once
// Tune files: optional JSON objects of layout numbers in assets/ui/test of the resource folder,
// one per screen element. They are read anew at every use (a changed file shows at the next
// build of the element) and never fail: a missing, unreadable or unparsable file, or one that
// is not an object, gives every default; an absent key gives its default. A value that is not
// a number (text, true or false, null, an array) counts as absent, and numbers are clamped
// before they become whole numbers, so a stored 1e300 stays harmless.
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/geometry.hpp"

namespace kh {

using Json = nlohmann::json;

inline constexpr std::string_view TUNE_DIR = "assets/ui/test";
inline constexpr std::string_view FRAME_TUNE_FILE = "recruit-roster-frame-tune.json";
inline constexpr std::string_view LINE_INSET_TUNE_FILE = "recruit-line-inset-tune.json";
inline constexpr std::string_view CONFIRM_TUNE_FILE = "recruit-confirm-tune.json";
inline constexpr std::string_view YEAR_PLAQUE_TUNE_FILE = "year-plaque-tune.json";

inline constexpr int FRAME_NINE_MARGIN = 96;
inline constexpr int FRAME_FILL_INSET = 16;
inline constexpr double FRAME_INNER_INSET = 8.0;
inline constexpr double CONFIRM_DEFAULT_Y = 1568;
inline constexpr int YEAR_FONT_SIZE = 38;

// The object of a tune file of TUNE_DIR, or an empty object (see the header comment).
Json read_tune_file(std::string_view file_name);

// Values of a tune object, each with its default.
double tune_real(const Json& tune, std::string_view key, double fallback);
// As a real number through _even.
double tune_even(const Json& tune, std::string_view key, double fallback);
// Through _even, then as a whole number.
int tune_even_int(const Json& tune, std::string_view key, int fallback);
// The integer part.
int tune_int(const Json& tune, std::string_view key, int fallback);

// Sane ranges, so that an edited file cannot make the game draw pictures or text of
// gigabytes. A length drawn (a width, a height) goes through _even and is held at most
// TUNE_LENGTH_MAX; at 0 or less its element draws nothing. A font size below 1 takes the
// default and one above TUNE_FONT_MAX is held there. Margins, pads and radii are at least 0.
inline constexpr double TUNE_LENGTH_MAX = 1920;  // the canvas's height
inline constexpr int TUNE_FONT_MAX = 400;
double tune_length(const Json& tune, std::string_view key, double fallback);
double clamp_length(double length);
int tune_font_size(const Json& tune, std::string_view key, int fallback);
int clamp_font_size(int size, int fallback);
// The integer part, at least 0.
int tune_margin(const Json& tune, std::string_view key, int fallback);

// "recruit-roster-frame-tune.json": the paper frame's picture scale, nine-patch margin and
// fill inset.
struct RosterFrameTune {
  double scale = 1.0;
  int margin = FRAME_NINE_MARGIN;
  int fill_inset = FRAME_FILL_INSET;
};
RosterFrameTune _roster_frame_tune();
int _roster_frame_fill_inset();

// "recruit-line-inset-tune.json": inset of the inner line of line frames on cards and rows.
double _frame_inner_inset();

// "recruit-confirm-tune.json": size of the bottom call-to-action (the screen's own size by
// default) and, for the screens that place it by y, its top edge.
struct ConfirmTune {
  Vec2 size;
  double y = CONFIRM_DEFAULT_Y;
};
ConfirmTune confirm_tune(Vec2 default_size);

// "year-plaque-tune.json": the year plaque's size (the screen's own by default), and the
// year text's font and outline sizes.
struct YearPlaqueTune {
  double width = 0, height = 0;
  int font_size = YEAR_FONT_SIZE;
  int outline_size = 1;
};
YearPlaqueTune year_plaque_tune(double default_width, double default_height);

}  // namespace kh
