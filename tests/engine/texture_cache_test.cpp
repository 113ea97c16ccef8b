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
  cache_.set_unused_budgets({.pictures = 2 * 400});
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
  cache_.set_unused_budgets({.pictures = 0});
  cache_.load(picture("f", 60));
  EXPECT_EQ(cache_.size(), 2u);  // c, still held here, and f
}

// A part asked for at a size is kept at that size, once per part and size; the whole picture
// it was cut from is not kept.
TEST_F(TextureCacheTest, APartIsKeptAtTheSizeItIsAskedFor) {
  const std::string path = dir_.file("sheet.png");
  Image sheet(20, 20, {10, 0, 0, 255});
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) sheet.set_pixel(x, y, {0, 0, 250, 255});
  ASSERT_TRUE(sheet.save_png(path));
  const TexturePtr corner = cache_.load_part(path, {0.5, 0.5, 0.5, 0.5}, 4, 4);
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->width(), 4);
  EXPECT_EQ(corner->image().pixel(1, 1), (Rgba{0, 0, 250, 255}));
  EXPECT_EQ(cache_.load_part(path, {0.5, 0.5, 0.5, 0.5}, 4, 4), corner);
  EXPECT_NE(cache_.load_part(path, {0.5, 0.5, 0.5, 0.5}, 5, 5), corner);
  EXPECT_EQ(cache_.size(), 2u);  // the two parts, not the sheet
  EXPECT_EQ(cache_.bytes(), (16 + 25) * 4u);
  cache_.set_unused_budgets({.parts = 0});
  const TexturePtr other = cache_.load_part(path, {0, 0, 0.5, 0.5}, 4, 4);
  EXPECT_EQ(cache_.size(), 2u);  // the 5 × 5 part, held by none, went
  EXPECT_EQ(other->image().pixel(1, 1), (Rgba{10, 0, 0, 255}));
  std::string error;
  EXPECT_FALSE(cache_.load_part(path, {2, 2, 0.5, 0.5}, 4, 4, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(cache_.load_part(dir_.file("missing.png"), {0, 0, 1, 1}, 4, 4));
}

}  // namespace
}  // namespace kh
