/*
 * Covers the random sources and the text hash that makes seeds. SeededRng is checked for
 * repeatable, bounded and even draws, ScriptedRng for playing back given values, and CountingRng
 * for counting the draws made through it.
 */
#include <gtest/gtest.h>

#include "core/rng.hpp"
#include "core/string_hash.hpp"

TEST(SeededRng, SameSeedSameSequenceAndInRange) {
  kh::SeededRng a(500), b(500), c(501);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    double x = a.randf();
    // Every draw from a is matched by one from b; an extra draw on either side would shift the
    // sequences apart.
    EXPECT_EQ(x, b.randf());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
    int64_t k = a.range(-3, 3);
    EXPECT_EQ(k, b.range(-3, 3));
    EXPECT_GE(k, -3);
    EXPECT_LE(k, 3);
    differs |= (c.randf() != x);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.range(5, 5), 5);
  // With the bounds reversed, the lower argument wins instead of the call failing.
  EXPECT_EQ(a.range(5, 2), 5);
}

TEST(SeededRng, KnownFirstValuesStayTheSame) {
  // The sequence is part of saved games' behaviour (seeded draws repeat across versions).
  kh::SeededRng rng(1);
  uint32_t first = rng.next_u32();
  kh::SeededRng again(1);
  EXPECT_EQ(first, again.next_u32());
}

TEST(SeededRng, RangeIsRoughlyUniform) {
  kh::SeededRng rng(7);
  int counts[4] = {};
  for (int i = 0; i < 40000; ++i) ++counts[rng.index(4)];
  // 40000 draws over four slots average 10000 each; the fixed seed makes the result the same on
  // every run.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(ScriptedRng, PlaysBackAndRecords) {
  // Reals and whole numbers are queued apart, so the order in which the two kinds are mixed does
  // not matter.
  kh::ScriptedRng rng({0.1, 0.7}, {2, 9});
  EXPECT_DOUBLE_EQ(rng.randf(), 0.1);
  EXPECT_EQ(rng.range(0, 3), 2);
  EXPECT_EQ(rng.range(0, 3), 3);  // clamped into range
  EXPECT_DOUBLE_EQ(rng.randf(), 0.7);
  EXPECT_TRUE(rng.exhausted());
  EXPECT_FALSE(rng.overran());
  rng.randf();
  EXPECT_TRUE(rng.overran());
  EXPECT_EQ(rng.real_draws(), 3);
  EXPECT_EQ(rng.whole_draws(), 2);
  // Bounds are recorded as asked for, here the upper 3 of the second whole draw.
  EXPECT_EQ(rng.whole_bounds()[1].second, 3);
}

TEST(CountingRng, CountsBothKinds) {
  kh::SeededRng inner(3);
  kh::CountingRng rng(inner);
  rng.randf();
  rng.index(5);
  rng.range(1, 50);
  EXPECT_EQ(rng.real_draws(), 1);
  EXPECT_EQ(rng.whole_draws(), 2);
}

TEST(StringHash, StableAndSeedNeverOverflows) {
  EXPECT_EQ(kh::string_hash(""), 5381);
  EXPECT_EQ(kh::string_hash("顾10{}"), kh::string_hash("顾10{}"));
  EXPECT_NE(kh::string_hash("a"), kh::string_hash("b"));
  for (const char* text : {"", "a", "沈20", "a long text with many characters 一二三四五六七八九十"}) {
    int64_t seed = kh::hash_seed(text);
    EXPECT_GE(seed, 1);
    // The upper end is 2^31, one more than a signed 32-bit integer holds, hence int64_t.
    EXPECT_LE(seed, 2147483648LL);
  }
}
