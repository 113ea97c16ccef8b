#include "engine/resize_cache.hpp"

#include <gtest/gtest.h>

#include "engine/picture.hpp"
#include "support/harness.hpp"

namespace kh {
namespace {

// A left-to-right ramp of red, so any resize of it changes its pixels.
TexturePtr ramp(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.set_pixel(x, y, {static_cast<std::uint8_t>(x * 255 / (w - 1)), 0, 0, 255});
  return Texture::create(std::move(image));
}

bool same_pixels(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  return std::equal(a.data(), a.data() + a.pitch() * a.height(), b.data());
}

TEST(ResizeCache, OneCopyPerSourcePartSizeAndFilter) {
  ResizeCache cache;
  const TexturePtr source = ramp(64, 32);
  const PixelRect whole = source->image().bounds();
  const TexturePtr half = cache.get(source, whole, 32, 16, ResizeFilter::Lanczos);
  ASSERT_TRUE(half);
  EXPECT_TRUE(same_pixels(half->image(), source->image().resized(32, 16, ResizeFilter::Lanczos)));
  EXPECT_EQ(cache.get(source, whole, 32, 16, ResizeFilter::Lanczos), half);
  EXPECT_EQ(cache.find(source, whole, 32, 16, ResizeFilter::Lanczos), half);

  EXPECT_FALSE(cache.find(source, whole, 32, 16, ResizeFilter::Linear));
  EXPECT_NE(cache.get(source, whole, 32, 16, ResizeFilter::Linear), half);
  const PixelRect left{0, 0, 32, 32};
  const TexturePtr part = cache.get(source, left, 16, 16, ResizeFilter::Lanczos);
  EXPECT_TRUE(same_pixels(part->image(), source->image().region(left).resized(16, 16, ResizeFilter::Lanczos)));
  // Another picture with the same pixels is another source.
  EXPECT_FALSE(cache.find(ramp(64, 32), whole, 32, 16, ResizeFilter::Lanczos));
  EXPECT_FALSE(cache.get(nullptr, whole, 32, 16, ResizeFilter::Lanczos));
  EXPECT_FALSE(cache.get(source, whole, 0, 16, ResizeFilter::Lanczos));
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.bytes(), (32 * 16 * 2 + 16 * 16) * 4u);
}

TEST(ResizeCache, TheLeastRecentlyUsedGoPastTheBudget) {
  ResizeCache cache;
  cache.set_budget(900);  // bytes: room for two of the three copies below
  const TexturePtr source = ramp(40, 40);
  const PixelRect whole = source->image().bounds();
  const TexturePtr first = cache.get(source, whole, 10, 10, ResizeFilter::Linear);
  cache.get(source, whole, 10, 11, ResizeFilter::Linear);
  cache.find(source, whole, 10, 10, ResizeFilter::Linear);  // used again: now the newest
  cache.get(source, whole, 10, 9, ResizeFilter::Linear);
  EXPECT_EQ(cache.find(source, whole, 10, 10, ResizeFilter::Linear), first);
  EXPECT_FALSE(cache.find(source, whole, 10, 11, ResizeFilter::Linear));
  EXPECT_EQ(cache.bytes(), (10 * 10 + 10 * 9) * 4u);
  EXPECT_TRUE(first);  // a copy gone from the cache lives on with whoever holds it
}

// A freed picture can never be asked for again: its copies go at the next look-up, whatever
// the budget, and take their bytes with them.
TEST(ResizeCache, CopiesOfAFreedPictureGoAtTheNextLookUp) {
  ResizeCache cache;
  TexturePtr freed = ramp(40, 40);
  const TexturePtr kept = ramp(40, 40);
  const TexturePtr copy = cache.get(freed, freed->image().bounds(), 20, 20, ResizeFilter::Linear);
  cache.get(kept, kept->image().bounds(), 10, 10, ResizeFilter::Linear);
  freed.reset();
  EXPECT_FALSE(cache.find(kept, kept->image().bounds(), 30, 30, ResizeFilter::Linear));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.bytes(), 10 * 10 * 4u);
  EXPECT_TRUE(copy);  // still shown by whoever holds it
}

// On the software renderer a picture at another size than its pixels draws a resized copy from
// its second frame; a second picture of the same texture at that size finds the copy and draws
// it from its first frame.
TEST(ResizeCache, APictureShownAgainDrawsTheCopyMadeBefore) {
  ResizeCache::shared().clear();
  testing::Harness h(200, 200);
  const TexturePtr source = ramp(100, 50);
  auto* first = h.root().add<Picture>(source);
  first->set_rect({0, 0, 150, 75});
  h.frame();
  EXPECT_EQ(ResizeCache::shared().size(), 0u);  // the first draw is stretched
  h.tree().queue_redraw();
  h.frame();
  ASSERT_EQ(ResizeCache::shared().size(), 1u);
  const TexturePtr copy = ResizeCache::shared().find(source, source->image().bounds(), 150, 75, ResizeFilter::Linear);
  ASSERT_TRUE(copy);
  const Color shown = h.pixel(120, 40);
  first->queue_free();
  auto* second = h.root().add<Picture>(source);
  second->set_rect({0, 0, 150, 75});
  h.frame();
  EXPECT_EQ(h.pixel(120, 40), shown);
  const Rgba want = source->image().resized(150, 75, ResizeFilter::Linear).pixel(120, 40);
  EXPECT_EQ(Color::byte(shown.r), want.r);
  EXPECT_TRUE(copy->image().empty());  // only ever drawn: the renderer holds its pixels
  EXPECT_EQ(ResizeCache::shared().size(), 1u);
  ResizeCache::shared().clear();
}

}  // namespace
}  // namespace kh
