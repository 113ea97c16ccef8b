/*
 * Checks how PreviewConfig::texture turns a path into a texture: which paths it turns away, what
 * it logs, and when it hands back a texture it already holds. The tests write files into a
 * temporary folder that serves as the resource root, then ask for them by path. The preview
 * settings and the root are shared static state, so the fixture resets them before and after each
 * test. Asking twice for one path is the main probe: the second answer shows whether a warning
 * repeats or a texture is reused.
 */
#include "kit/preview_config.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "engine/texture_cache.hpp"
#include "support/picture_files.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

class PreviewConfigTest : public ::testing::Test {
 protected:
  // The root has to be set before a test asks for a texture, because relative paths are looked up
  // under it.
  void SetUp() override {
    paths::set_resource_root(resources_.path());
    PreviewConfig::reset();
  }
  void TearDown() override {
    PreviewConfig::reset();
    paths::set_resource_root("");
  }
  // Writes a 4 × 4 picture of one colour, making its folder first. A failed ASSERT leaves only
  // this helper; the calling test runs on.
  void write_png(const std::string& path, Rgba color) {
    make_dirs(parent_dir(resources_.file(path)));
    ASSERT_TRUE(Image(4, 4, color).save_png(resources_.file(path)));
  }
  // Adds five seconds to the stamp the file has now, so a changed time can be tested without
  // waiting. The content stays as it was.
  void push_mtime(const std::string& path) {
    const auto file = resources_.file(path);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
  }
  testing::TempDir resources_;
};

TEST_F(PreviewConfigTest, NewRunStartsFromTheDefaults) {
  PreviewConfig::draft_surname = "林";
  PreviewConfig::reset();
  EXPECT_EQ(Preview::draft_surname, "顾");
  EXPECT_EQ(Preview::draft_emblem_id, "plum");
  EXPECT_FALSE(Preview::skip_import_cache);
}

TEST_F(PreviewConfigTest, PathsOutsideTheResourceFolderAreRefusedWithOneWarningEach) {
  write_png("ok.png", {1, 2, 3, 255});
  log::Capture capture;
  // The last path enters assets, climbs back to the root and then one level above it, so looking
  // only for a leading ".." would miss it.
  for (const char* path : {"/etc/hosts", "../ok.png", "assets/../../ok.png"}) {
    EXPECT_EQ(PreviewConfig::texture(path), nullptr) << path;
    EXPECT_EQ(PreviewConfig::texture(path), nullptr) << path;
  }
  EXPECT_EQ(capture.count("refused"), 3);
  EXPECT_EQ(PreviewConfig::texture(""), nullptr);  // nothing asked for: nothing to warn about
  EXPECT_EQ(capture.lines().size(), 3u);
  EXPECT_NE(PreviewConfig::texture("res://ok.png"), nullptr);
}

TEST_F(PreviewConfigTest, MissingPictureGivesNothingAndOneWarning) {
  log::Capture capture;
  EXPECT_EQ(PreviewConfig::texture("assets/ui/none.png"), nullptr);
  EXPECT_EQ(PreviewConfig::texture("assets/ui/none.png"), nullptr);
  EXPECT_EQ(capture.count("assets/ui/none.png"), 1);
  EXPECT_EQ(capture.lines().at(0).level, log::Level::Warning);
}

TEST_F(PreviewConfigTest, PictureTooLargeToHoldShowsNothingAndOneWarningNamingIt) {
  make_dirs(resources_.file("assets"));
  // The refusal has to come from the declared size: at four bytes a pixel, 30000 × 30000 would
  // take 3.6 GB.
  ASSERT_TRUE(write_file_atomic(resources_.file("assets/huge.png"), testing::png_header_only(30000, 30000)).ok);
  log::Capture capture;
  EXPECT_EQ(PreviewConfig::texture("assets/huge.png"), nullptr);
  EXPECT_EQ(PreviewConfig::texture("assets/huge.png"), nullptr);
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.count("Texture missing: assets/huge.png (picture too large (30000 × 30000))"), 1);
}

TEST_F(PreviewConfigTest, LoaderCachesByPathUnlessThePreviewSwitchIsOn) {
  write_png("a.png", {200, 0, 0, 255});
  const TexturePtr first = PreviewConfig::texture("a.png");
  ASSERT_NE(first, nullptr);
  push_mtime("a.png");
  EXPECT_EQ(PreviewConfig::texture("a.png"), first);  // the loader's own cache

  PreviewConfig::skip_import_cache = true;
  const TexturePtr fresh = PreviewConfig::texture("a.png");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, first);
  // With the file unchanged, the switch gives the same texture again; it does not decode anew on
  // each call.
  EXPECT_EQ(PreviewConfig::texture("a.png"), fresh);
  write_png("a.png", {0, 200, 0, 255});
  push_mtime("a.png");
  const TexturePtr changed = PreviewConfig::texture("a.png");
  EXPECT_NE(changed, fresh);
  // A new pointer alone would not prove that the new bytes were read; the green pixel does.
  EXPECT_EQ(changed->image().pixel(0, 0), (Rgba{0, 200, 0, 255}));
}

TEST_F(PreviewConfigTest, WithTheSwitchOnSvgAndUnknownKindsGoToTheLoader) {
  PreviewConfig::skip_import_cache = true;
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="red"/></svg>)";
  ASSERT_FALSE(write_file_atomic(resources_.file("icon.SVG"), svg));
  log::Capture capture;
  const TexturePtr icon = PreviewConfig::texture("icon.SVG");
  ASSERT_NE(icon, nullptr);
  // Getting the same pointer from the shared cache shows that the loader supplied the picture.
  EXPECT_EQ(icon, TextureCache::shared().load(resources_.file("icon.SVG")));
  EXPECT_TRUE(capture.lines().empty());

  // A one-pixel GIF: decoded by the loader after the warning.
  const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35);
  // The explicit length of 35 matters: the data holds zero bytes, and a string built from the
  // literal alone would stop at the first.
  ASSERT_FALSE(write_file_atomic(resources_.file("old.gif"), gif));
  const TexturePtr old = PreviewConfig::texture("old.gif");
  EXPECT_TRUE(capture.contains("Skip-cache texture load failed: old.gif (unrecognised file)"));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old, TextureCache::shared().load(resources_.file("old.gif")));
}

}  // namespace
}  // namespace kh
