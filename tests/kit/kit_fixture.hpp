/*
 * Redirects resource lookups to a temporary folder for the length of one test, then restores the
 * previous root. Pictures and tune files should be written before the code that loads them runs.
 */
#pragma once
// A headless harness over a resource folder of the test's own, in which tests lay pictures
// and tune files.
#include <gtest/gtest.h>

#include <string>

#include "core/files.hpp"
#include "core/paths.hpp"
#include "engine/image.hpp"
#include "kit/preview_config.hpp"
#include "support/frame_pixels.hpp"
#include "support/harness.hpp"

namespace kh {

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = paths::resource_root();
    paths::set_resource_root(resources_.path());
    PreviewConfig::reset();
  }
  // Resetting again keeps this test's pictures and tunes from leaking into the next one.
  void TearDown() override {
    PreviewConfig::reset();
    paths::set_resource_root(previous_root_);
  }
  void write_text(const std::string& path, const std::string& text) {
    const std::string file = resources_.file(path);
    make_dirs(parent_dir(file));
    // A true result means failure. The assertion leaves only this helper, so the test itself
    // continues.
    ASSERT_FALSE(write_file_atomic(file, text));
  }
  void write_picture(const std::string& path, const Image& image) {
    const std::string file = resources_.file(path);
    make_dirs(parent_dir(file));
    ASSERT_TRUE(image.save_png(file));
  }
  void write_tune(const std::string& name, const std::string& text) { write_text("assets/ui/test/" + name, text); }

  // Declared before the harness, so the folder is destroyed after it.
  testing::TempDir resources_;
  testing::Harness h;

 private:
  std::string previous_root_;
};

using testing::expect_color;

}  // namespace kh
