/*
 * Checks which face the display font ends up with: the bundled brush font if the resource root has
 * it, otherwise a Kai face from the system with one logged notice. The loaded font is kept in
 * static state, so the fixture resets it around each test and points the resource root at an empty
 * temporary folder.
 */
#include "kit/display_font.hpp"

#include <gtest/gtest.h>

#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "engine/font_library.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

class DisplayFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::set_resource_root(resources_.path());
    // The kept font would otherwise outlive the change of root, and a test would get the face an
    // earlier one had loaded.
    DisplayFont::reset();
  }
  void TearDown() override {
    DisplayFont::reset();
    paths::set_resource_root("");
  }
  testing::TempDir resources_;
};

TEST_F(DisplayFontTest, MissingBrushFontFallsBackToAKaiFaceOnceAndQuietlyAfter) {
  log::Capture capture;
  const Font& first = DisplayFont::load_kaiti();
  EXPECT_EQ(capture.count("Bundled 汀岚书体 missing: "), 1);
  EXPECT_TRUE(capture.contains(resources_.path() + "/assets/fonts/TinglanBrush-Regular.ttf"));
  ASSERT_TRUE(first.has_own_faces());
  // A fallback is only of use if it can draw Chinese, so a real character is looked up.
  EXPECT_TRUE(font_library::has_glyph(first.faces().front(), U'宗'));
  // Which fonts are installed differs by machine, so the exact face is checked only where this
  // family is present and both KaiTi names are absent.
  if (auto ukai = system_fonts::find_family("AR PL UKai CN")) {
    if (!system_fonts::find_family("KaiTi") && !system_fonts::find_family("楷体")) {
      EXPECT_EQ(first.faces().front(), *ukai);
    }
  }

  capture.clear();
  const Font& second = DisplayFont::load_kaiti();
  // The same address shows that the second call returns the kept font and does not search again.
  EXPECT_EQ(&second, &first);
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(DisplayFontTest, BundledFontIsUsedWhenPresent) {
  auto face = system_fonts::find_family("DejaVu Sans");
  // Any readable font will do as the bundled file; without this one there is nothing to copy, so
  // the test is skipped.
  if (!face) GTEST_SKIP() << "no stand-in font file";
  const std::string target = resources_.file("assets/fonts/TinglanBrush-Regular.ttf");
  ASSERT_TRUE(make_dirs(parent_dir(target)));
  // A true result from copy_file means failure, hence ASSERT_FALSE.
  ASSERT_FALSE(copy_file(face->file, target));
  log::Capture capture;
  const Font& font = DisplayFont::load_kaiti();
  ASSERT_EQ(font.faces().size(), 1u);
  EXPECT_EQ(font.faces().front().file, target);
  EXPECT_TRUE(capture.lines().empty());
}

// The build copies the display face into its resource folder: the game writes in it, not in
// a system face, and its licence stands beside it.
TEST_F(DisplayFontTest, TheBuildShipsTheDisplayFaceWithItsLicence) {
  // Replaces the fixture's empty folder before the first load, since the root is read when the
  // font is loaded.
  paths::set_resource_root(KH_RESOURCE_DIR);
  const std::string shipped = std::string(KH_RESOURCE_DIR) + "/assets/fonts/TinglanBrush-Regular.ttf";
  log::Capture capture;
  const Font& font = DisplayFont::load_kaiti();
  ASSERT_EQ(font.faces().size(), 1u) << "the resource folder has no display font";
  EXPECT_EQ(font.faces().front().file, shipped);
  EXPECT_TRUE(font_library::has_glyph(font.faces().front(), U'宗'));
  EXPECT_TRUE(capture.lines().empty());
  const std::optional<std::string> licence = read_file(std::string(KH_RESOURCE_DIR) + "/assets/fonts/OFL.txt");
  ASSERT_TRUE(licence);
  EXPECT_NE(licence->find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

TEST_F(DisplayFontTest, NamedFamiliesAreNotSubstituted) {
  // The lookup must not answer with a near match, or the family checks in the fallback test would
  // prove nothing.
  EXPECT_FALSE(system_fonts::find_family("No Such Family Anywhere"));
}

}  // namespace
}  // namespace kh
