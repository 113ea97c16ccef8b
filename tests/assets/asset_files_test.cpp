// The generated content: every file the screens name is in the build's resource folder, and
// every picture decodes at the size its screen relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "engine/image.hpp"

namespace {

struct Listed {
  std::string path;
  std::string rule;  // "", "=WxH" or ">=WxH"
};

std::vector<Listed> manifest() {
  std::vector<Listed> out;
  std::ifstream in(KH_ASSET_MANIFEST);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Listed item;
    // Words are split at whitespace, so a path cannot contain spaces, and a line with only a path
    // leaves the rule empty.
    words >> item.path >> item.rule;
    out.push_back(item);
  }
  return out;
}

std::string resource(const std::string& path) { return kh::join_path(KH_RESOURCE_DIR, path); }

bool ends_with(const std::string& s, const std::string& tail) {
  // The length test must come first: for a shorter string the unsigned subtraction would wrap
  // round.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::optional<kh::Image> decode(const std::string& path, std::string* error) {
  // Vector pictures are requested at 64 by 64, so a size rule on one is checked against that
  // drawing.
  if (ends_with(path, ".svg")) return kh::Image::load_svg(resource(path), 64, 64, error);
  return kh::Image::load(resource(path), error);
}

// A manifest that cannot be opened reads as an empty list, and the loops in the other tests would
// then pass without checking anything.
TEST(AssetFiles, ManifestListsTheScreensFiles) { EXPECT_GT(manifest().size(), 10u); }

TEST(AssetFiles, EveryListedFileIsInTheResourceFolder) {
  for (const Listed& item : manifest()) EXPECT_TRUE(kh::file_exists(resource(item.path))) << item.path;
}

TEST(AssetFiles, EveryListedPictureDecodesAtItsSize) {
  for (const Listed& item : manifest()) {
    // Sounds are tested for presence only.
    if (ends_with(item.path, ".wav")) continue;
    std::string error;
    const std::optional<kh::Image> image = decode(item.path, &error);
    ASSERT_TRUE(image && !image->empty()) << item.path << ": " << error;
    if (item.rule.empty()) continue;
    const bool at_least = item.rule.rfind(">=", 0) == 0;
    int w = 0, h = 0;
    // Skips the operator before reading the numbers: ">=64x32" drops two characters and "=64x32"
    // one, both giving 64 and 32.
    ASSERT_EQ(std::sscanf(item.rule.c_str() + (at_least ? 2 : 1), "%dx%d", &w, &h), 2) << item.rule;
    if (at_least) {
      EXPECT_GE(image->width(), w) << item.path;
      EXPECT_GE(image->height(), h) << item.path;
    } else {
      EXPECT_EQ(image->width(), w) << item.path;
      EXPECT_EQ(image->height(), h) << item.path;
    }
  }
}

}  // namespace
