/*
 * Checks how SkillIcon finds the visible part of a picture, cuts a square around it and scales
 * that to a slot. The cut is tested alone on images in memory, then through fitted, which reads
 * files from a temporary resource root. Both SkillIcon and PreviewConfig keep state between calls,
 * so the fixture resets the two around each test.
 */
#include "kit/skill_icon.hpp"

#include <gtest/gtest.h>

#include "core/files.hpp"
#include "core/paths.hpp"
#include "kit/preview_config.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

const Rgba kInk{30, 20, 10, 255};

// 128 × 128 with ink over x 10..49 and y 30..109 (40 × 80), and a faint speck that must not count.
Image tall_icon() {
  Image image(128, 128);
  for (int y = 30; y < 110; ++y) {
    for (int x = 10; x < 50; ++x) image.set_pixel(x, y, kInk);
  }
  image.set_pixel(120, 2, {0, 0, 0, 20});
  return image;
}

TEST(SkillIconCut, TheTwoExamplePictures) {
  // With nothing visible the cut is the largest centred square: side 60, x = (100 - 60) / 2 = 20.
  EXPECT_EQ(SkillIcon::square_cut(Image(100, 60)), (PixelRect{20, 0, 60, 60}));  // nothing visible
  // The side is the longer ink edge, 80. The ink's centre is (30, 70), so the square would start
  // at (-10, 30) before the clamp.
  EXPECT_EQ(SkillIcon::square_cut(tall_icon()), (PixelRect{0, 30, 80, 80}));    // x clamped from -10
}

class SkillIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::set_resource_root(resources_.path());
    PreviewConfig::reset();
    SkillIcon::reset();
  }
  void TearDown() override {
    SkillIcon::reset();
    PreviewConfig::reset();
    paths::set_resource_root("");
  }
  void add_placeholder() {
    const std::string file = resources_.file(std::string(SkillIcon::PLACEHOLDER_PATH));
    make_dirs(parent_dir(file));
    ASSERT_FALSE(write_file_atomic(file,
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
        R"(<rect x="16" y="16" width="32" height="32" fill="#9e3428"/></svg>)"));
  }
  testing::TempDir resources_;
};

TEST_F(SkillIconTest, FittedCutsTheVisiblePartToTheSlotSizeAndLeavesTheSourceAlone) {
  ASSERT_TRUE(tall_icon().save_png(resources_.file("tall.png")));
  // The cut is 80 × 80 from (0, 30), so a slot of 80 needs no scaling: icon pixel (30, 40) is
  // source pixel (30, 70), inside the ink.
  const TexturePtr icon = SkillIcon::fitted("tall.png", 80);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width(), 80);
  EXPECT_EQ(icon->height(), 80);
  EXPECT_EQ(icon->image().pixel(5, 40).a, 0);   // left of the ink, inside the clamped square
  EXPECT_EQ(icon->image().pixel(30, 40), kInk);
  EXPECT_EQ(icon->image().pixel(60, 40).a, 0);

  const TexturePtr source = PreviewConfig::texture("tall.png");
  EXPECT_EQ(source->width(), 128);
  EXPECT_EQ(SkillIcon::fitted("tall.png", 80), icon);  // resized once, then shared
  // Sizes below 2 are raised to 2, so even 0 gives a real texture.
  for (int px : {0, 1, 2}) {
    const TexturePtr tiny = SkillIcon::fitted("tall.png", px);
    EXPECT_EQ(tiny->width(), 2) << px;
    EXPECT_EQ(tiny->height(), 2) << px;
  }
}

TEST_F(SkillIconTest, EmptyOrMissingPathsShowThePlaceholder) {
  // This must run before add_placeholder. The loop below asks for the same path and size and gets
  // a picture, so the null result is not kept.
  EXPECT_EQ(SkillIcon::fitted("", 40), nullptr);  // not even a placeholder
  add_placeholder();
  EXPECT_FALSE(SkillIcon::exists(""));
  EXPECT_TRUE(SkillIcon::exists("assets/skills/none.png"));
  for (const char* path : {"", "assets/skills/none.png"}) {
    const TexturePtr icon = SkillIcon::fitted(path, 40);
    ASSERT_NE(icon, nullptr) << path;
    EXPECT_EQ(icon->width(), 40);
    // The placeholder's square fills the slot once its margins are cut away.
    EXPECT_EQ(icon->image().pixel(2, 2), (Rgba{0x9e, 0x34, 0x28, 255})) << path;
  }
}

}  // namespace
}  // namespace kh
