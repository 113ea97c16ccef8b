/*
 * Checks the readers of the small JSON files that tune frames, buttons and plaques. Each test
 * writes a file under a temporary resource root, calls the reader and compares the result with the
 * defaults. The readers pick up a rewritten file on the next call, which lets one test try several
 * contents in turn.
 */
#include <gtest/gtest.h>

#include "core/files.hpp"
#include "core/paths.hpp"
#include "kit/tune_files.hpp"
#include "support/deep_json.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

// The resource root is process-wide, so SetUp saves the old one for TearDown to put back. SetUp
// also makes the folder that write puts its files in.
class TuneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = paths::resource_root();
    paths::set_resource_root(dir_.path());
    make_dirs(dir_.file("assets/ui/test"));
  }
  void TearDown() override { paths::set_resource_root(previous_root_); }
  void write(std::string_view name, const std::string& text) {
    ASSERT_FALSE(write_file_atomic(dir_.file("assets/ui/test/" + std::string(name)), text));
  }

  testing::TempDir dir_;
  std::string previous_root_;
};

TEST_F(TuneFiles, FrameTuneRoundsToEvenAndFallsBackKeyByKey) {
  RosterFrameTune none = _roster_frame_tune();
  EXPECT_EQ(none.scale, 1.0);
  EXPECT_EQ(none.margin, 96);
  EXPECT_EQ(none.fill_inset, 16);

  // 97 goes down to 96, which is also the default, so the 15 that becomes 14 is what proves the
  // file was read. The missing scale keeps its default.
  write(FRAME_TUNE_FILE, R"({"margin": 97, "fill_inset": 15, "other": 3})");
  RosterFrameTune t = _roster_frame_tune();
  EXPECT_EQ(t.margin, 96);
  EXPECT_EQ(t.fill_inset, 14);
  EXPECT_EQ(t.scale, 1.0);
  EXPECT_EQ(_roster_frame_fill_inset(), 14);
}

TEST_F(TuneFiles, FilesThatAreNotObjectsGiveEveryDefault) {
  // The 0.5 is a valid scale, yet the result stays 1.0: nesting that is too deep rejects the whole
  // file, not just the deep key.
  const std::string deep = "{\"scale\": 0.5, \"deep\": " + testing::nested_arrays(testing::DEEP_LEVELS) + "}";
  for (const char* text : {"[1, 2]", "", "{not json", "42", "null", deep.c_str()}) {
    write(FRAME_TUNE_FILE, text);
    RosterFrameTune t = _roster_frame_tune();
    EXPECT_EQ(t.scale, 1.0) << text;
    EXPECT_EQ(t.margin, 96) << text;
    EXPECT_EQ(t.fill_inset, 16) << text;
  }
}

TEST_F(TuneFiles, ValuesOfTheWrongTypeCountAsAbsent) {
  // No conversion is tried: the text "0.5" is not read as a number, nor true as 1.
  write(FRAME_TUNE_FILE, R"({"scale": "0.5", "margin": true, "fill_inset": null})");
  RosterFrameTune t = _roster_frame_tune();
  EXPECT_EQ(t.scale, 1.0);
  EXPECT_EQ(t.margin, 96);
  EXPECT_EQ(t.fill_inset, 16);
  write(YEAR_PLAQUE_TUNE_FILE, R"({"font_size": [40], "width": {"a": 1}})");
  // The two arguments are the fallback width and height; the font size has its own default of 38.
  YearPlaqueTune y = year_plaque_tune(200, 80);
  EXPECT_EQ(y.font_size, 38);
  EXPECT_EQ(y.width, 200);
}

TEST_F(TuneFiles, HugeNumbersAreClampedBeforeBecomingWhole) {
  write(FRAME_TUNE_FILE, R"({"margin": 1e300, "fill_inset": -1e300})");
  RosterFrameTune t = _roster_frame_tune();
  // Converting 1e300 straight to int would be undefined behaviour. The frame values stop at a
  // billion either way, which is even and so passes the rounding unchanged.
  EXPECT_EQ(t.margin, 1'000'000'000);
  EXPECT_EQ(t.fill_inset, -1'000'000'000);
  write(YEAR_PLAQUE_TUNE_FILE, R"({"font_size": 1e300, "outline_size": -1e300})");
  YearPlaqueTune y = year_plaque_tune(200, 80);
  // These two stop at the limits of int instead. The largest int is odd, so no rounding to even
  // applies here.
  EXPECT_EQ(y.font_size, std::numeric_limits<int>::max());
  EXPECT_EQ(y.outline_size, std::numeric_limits<int>::min());
}

TEST_F(TuneFiles, SharedFilesOfButtonsAndPlaques) {
  EXPECT_EQ(_frame_inner_inset(), 8.0);
  write(LINE_INSET_TUNE_FILE, R"({"inset": 11.5})");
  // 11.5 goes down to the even number below it, 10, not to 11 or 12.
  EXPECT_EQ(_frame_inner_inset(), 10.0);
  write(LINE_INSET_TUNE_FILE, R"({})");
  EXPECT_EQ(_frame_inner_inset(), 8.0);

  ConfirmTune none = confirm_tune({462, 138});
  EXPECT_EQ(none.size, (Vec2{462, 138}));
  EXPECT_EQ(none.y, 1568);
  write(CONFIRM_TUNE_FILE, R"({"w": 501, "h": 141})");
  ConfirmTune c = confirm_tune({462, 138});
  EXPECT_EQ(c.size, (Vec2{500, 140}));
  EXPECT_EQ(c.y, 1568);

  write(YEAR_PLAQUE_TUNE_FILE, R"({"font_size": 40.7, "height": 91})");
  YearPlaqueTune y = year_plaque_tune(200, 80);
  // The font size only loses its fraction, 40.7 to 40, while the height also goes down to even, 91
  // to 90.
  EXPECT_EQ(y.font_size, 40);
  EXPECT_EQ(y.height, 90);
  EXPECT_EQ(y.width, 200);
  EXPECT_EQ(y.outline_size, 1);
}

}  // namespace
}  // namespace kh
