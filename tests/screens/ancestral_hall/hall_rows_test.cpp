// The row tune files: their defaults, what counts as missing, the values held inside the row,
// and that a changed file shows at the next refresh of the rows.
#include "screens/ancestral_hall/hall_fixture.hpp"
#include "screens/ancestral_hall/hall_rows.hpp"

namespace kh::testing::hall {
namespace {

using namespace ancestral_hall;

constexpr double kListW = 916;

// The defaults hang together: mid_x is left_x plus 238, and the middle's width is right_x minus
// mid_x minus 16, but at least 80. So 41 becomes 40, mid_x 278 and the width 720 - 278 - 16 = 426.
// Text in place of a number, or a file that is no object, counts as missing; numbers out of range
// are brought to the nearest end.
TEST_F(HallTest, RowBlocksFromTheTuneFileHeldInsideTheRow) {
  struct Case {
    const char* tune;  // nullptr: no file
    RowBlockLayout expected;
  };
  const Case cases[] = {
      {nullptr, {20, 258, 720, 446}},
      {"[1, 2]", {20, 258, 720, 446}},
      {R"({"left_x": 41})", {40, 278, 720, 426}},  // mid_x follows the left_x in force
      {R"({"mid_x": 700, "right_x": 600})", {20, 700, 600, 80}},
      {R"({"left_x": -50, "mid_x": "x"})", {0, 238, 720, 466}},
      {R"({"left_x": 1e300, "mid_x": 1e300, "right_x": 1e300})", {698, 836, 740, 80}},
      {R"({"right_x": -9})", {20, 258, 0, 80}},
  };
  // The case without a file has to run first, because each later one leaves its file in the
  // folder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tune ? c.tune : "no file");
    if (c.tune) write_tune(ROW_BLOCK_TUNE_FILE, c.tune);
    const RowBlockLayout got = _row_block_layout(kListW);
    EXPECT_EQ(got.left_x, c.expected.left_x);
    EXPECT_EQ(got.mid_x, c.expected.mid_x);
    EXPECT_EQ(got.right_x, c.expected.right_x);
    EXPECT_EQ(got.mid_w, c.expected.mid_w);
    EXPECT_EQ(got.right_w, RIGHT_W);
    EXPECT_LE(got.left_x + PORTRAIT_SIDE, kListW);
    EXPECT_LE(got.mid_x + MIDDLE_MIN_W, kListW);
    EXPECT_LE(got.right_x + RIGHT_W, kListW);
  }
}

// No row block file is written here, so the middle starts at 258. The age is measured from there,
// which is why its upper end is the row's width less 258 and the age's own width.
TEST_F(HallTest, AgeStandsAtItsTuneValueInsideTheRow) {
  const RowBlockLayout columns = _row_block_layout(kListW);
  EXPECT_EQ(_age_x(columns, kListW), AGE_X_DEFAULT);
  for (const auto& [tune, expected] : std::vector<std::pair<const char*, double>>{
           {R"({"age_x": 201})", 200}, {R"({"age_x": -4})", 0}, {R"({"age_x": 5000})", kListW - 258 - AGE_W},
           {"not json", AGE_X_DEFAULT}, {R"({"other": 1})", AGE_X_DEFAULT}}) {
    SCOPED_TRACE(tune);
    write_tune(AGE_X_TUNE_FILE, tune);
    EXPECT_EQ(_age_x(columns, kListW), expected);
  }
}

TEST_F(HallTest, ChangedTuneFilesShowAtTheNextRefresh) {
  open(clan({member(1, "甲"), member(2, "乙")}));
  // Looks the row up again on each call, as a refresh may replace the controls.
  const auto place_of = [&](std::string_view part) { return in_row("林乙", part)->position().x; };
  EXPECT_EQ(place_of("row_middle"), 258);
  write_tune(ROW_BLOCK_TUNE_FILE, R"({"left_x": 10, "right_x": 700})");
  write_tune(AGE_X_TUNE_FILE, R"({"age_x": 150})");
  press(h.find("filter_tab_0"));
  EXPECT_EQ(place_of("portrait"), 10);
  // No mid_x in the file: 10 + 238.
  EXPECT_EQ(place_of("row_middle"), 248);
  EXPECT_EQ(place_of("row_right"), 700);
  EXPECT_EQ(h.find_shown_text("20岁")->position().x, 150);
}

}  // namespace
}  // namespace kh::testing::hall
