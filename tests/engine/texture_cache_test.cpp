#include "engine/texture_cache.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace kh {
namespace {

// Pictures of 10 × 10 pixels (400 bytes decoded), written as files to load.
class TextureCacheTest : public ::testing::Test {
 protected:
  std::string picture(const std::string& name, std::uint8_t red) {
    const std::string path = dir_.file(name + ".png");
    EXPECT_TRUE(Image(10, 10, {red, 0, 0, 255}).save_png(path));
    return path;
  }
  kh::testing::TempDir dir_;
  TextureCache cache_;
};

TEST_F(TextureCacheTest, APathIsDecodedOnceWhileItStays) {
  const std::string path = picture("one", 200);
  const TexturePtr first = cache_.load(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(cache_.load(path), first);
  EXPECT_EQ(cache_.bytes(), 400u);
  std::string error;
  EXPECT_FALSE(cache_.load(dir_.file("missing.png"), &error));
  EXPECT_FALSE(error.empty());
}

// The picture being loaded counts as held, so what nothing holds is trimmed at the next load.
TEST_F(TextureCacheTest, PicturesNothingHoldsGoOldestFirstPastTheBudget) {
  cache_.set_unused_budget(2 * 400);
  const std::string a = picture("a", 10), b = picture("b", 20), c = picture("c", 30);
  TexturePtr held = cache_.load(a);
  cache_.load(b);
  cache_.load(c);
  cache_.load(b);  // used again: c is now the oldest unused
  cache_.load(picture("d", 40));
  EXPECT_EQ(cache_.size(), 4u);  // b and c fit the budget
  cache_.load(picture("e", 50));  // b, c and d do not: c goes
  EXPECT_EQ(cache_.size(), 4u);
  EXPECT_EQ(cache_.bytes(), 4 * 400u);
  EXPECT_EQ(cache_.load(a), held);  // held, whatever the budget
  const TexturePtr again = cache_.load(c);  // decoded anew, the same pixels; b goes for it
  ASSERT_TRUE(again);
  EXPECT_EQ(again->image().pixel(5, 5).r, 30);
  EXPECT_EQ(cache_.size(), 4u);
  held.reset();
  cache_.set_unused_budget(0);
  cache_.load(picture("f", 60));
  EXPECT_EQ(cache_.size(), 2u);  // c, still held here, and f
}

}  // namespace
}  // namespace kh
