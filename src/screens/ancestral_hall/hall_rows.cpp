/*
 * Works out where the blocks of a roster row and its age text stand, and the words of its action
 * chip. The block layout has to come first: the age's limit is taken from the middle block's
 * start, so _age_x needs the RowBlockLayout made for the same row width. The chip's words depend
 * on the member's record alone.
 */
#include "screens/ancestral_hall/hall_rows.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "kit/layout.hpp"
#include "kit/tune_files.hpp"
#include "rules/save_record.hpp"

namespace kh::ancestral_hall {

namespace {
constexpr double kMidFromLeft = 238;
constexpr double kRightFromEnd = 196;
constexpr double kMidToRight = 16;

// v held in [low, high] (high below low gives low), and even.
double inside(double v, double low, double high) { return _even(std::clamp(v, low, std::max(low, high))); }
}  // namespace

RowBlockLayout _row_block_layout(double list_w) {
  const Json tune = read_tune_file(ROW_BLOCK_TUNE_FILE);
  // Untuned, a row 960 wide gives left_x 20, mid_x 20 + 238 = 258 and right_x 960 - 196 = 764,
  // which leaves mid_w 764 - 258 - 16 = 490.
  RowBlockLayout out;
  out.left_x = inside(tune_even(tune, "left_x", 20), 0, list_w - PORTRAIT_SIDE);
  // The default hangs on the left_x just settled, so tuning left_x alone moves both blocks.
  out.mid_x = inside(tune_even(tune, "mid_x", out.left_x + kMidFromLeft), 0, list_w - MIDDLE_MIN_W);
  out.right_x = inside(tune_even(tune, "right_x", list_w - kRightFromEnd), 0, list_w - RIGHT_W);
  out.mid_w = std::max(MIDDLE_MIN_W, _even(out.right_x - out.mid_x - kMidToRight));
  return out;
}

double _age_x(const RowBlockLayout& layout, double list_w) {
  const double age_x = tune_even(read_tune_file(AGE_X_TUNE_FILE), "age_x", AGE_X_DEFAULT);
  return inside(age_x, 0, list_w - layout.mid_x - AGE_W);
}

std::string _action_text(const Json& person) {
  const Json& action = save_record::action(person);
  if (action.is_null()) return "可行动";
  if (!action.is_object()) {
    // Any other value by its text form, as the free-to-act rule reads it.
    const std::string text = action.is_string() ? action.get<std::string>() : dump_compact(action);
    return text.empty() ? "可行动" : text;
  }
  const std::string type = save_record::action_type(action);
  if (type.empty() || type == "idle") return "可行动";
  const int64_t years_left = save_record::action_years_left(action);
  // A count of 0 or less drops the suffix and leaves the bare type.
  if (years_left > 0) return type + "·剩" + std::to_string(years_left) + "年";
  return type;
}

}  // namespace kh::ancestral_hall
