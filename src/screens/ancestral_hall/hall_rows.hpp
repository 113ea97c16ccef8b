#pragma once
// The roster row's readings that need no drawing: where its blocks stand (from the two row
// tune files, read anew for every row) and the words of its action chip.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kh::ancestral_hall {

using Json = nlohmann::json;

inline constexpr double ROW_H = 236;
inline constexpr double PORTRAIT_SIDE = 218;
inline constexpr double MIDDLE_H = 168;
inline constexpr double RIGHT_W = 176;
inline constexpr double MIDDLE_MIN_W = 80;
inline constexpr double AGE_X_DEFAULT = 182;
// Room the age text needs at the end of the row when age_x is clamped.
inline constexpr double AGE_W = 80;

inline constexpr const char* ROW_BLOCK_TUNE_FILE = "ancestral-row-block-tune.json";
inline constexpr const char* AGE_X_TUNE_FILE = "ancestral-age-x-tune.json";

// The columns of a row `list_w` wide: the portrait at left_x, the middle block from mid_x,
// mid_w wide, the right block from right_x, RIGHT_W wide. Each tune value is taken down to even
// and held inside the row: the portrait, the middle block's least width and the right block
// all fit.
struct RowBlockLayout {
  double left_x = 0, mid_x = 0, right_x = 0, mid_w = 0, right_w = RIGHT_W;
};
RowBlockLayout _row_block_layout(double list_w);

// Where the age stands in the middle block: age_x of its tune file, even, kept so that the age
// stays inside the row.
double _age_x(const RowBlockLayout& layout, double list_w);

// The chip of the member's action: "可行动" when free (no action, an empty one, or a record of
// type "" or "idle"), any other text as it stands (the bare text "idle" too), a running action
// as "修炼·剩1年", else its type.
std::string _action_text(const Json& person);

}  // namespace kh::ancestral_hall
