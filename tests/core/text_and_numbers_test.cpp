/*
 * Checks rounding that hides binary noise in decimal values, and UTF-8 handling by character
 * instead of by byte. round_to_step is tested on chosen cases, against a slower reference that
 * goes through decimal text, and near the limit of double. The integer helpers and the UTF-8
 * functions follow with small examples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/rng.hpp"
#include "core/rounding.hpp"
#include "core/utf8.hpp"

TEST(Rounding, HalvesGoUpAtTheStep) {
  struct Case { double value, step, expected; };
  // 1.45 / 0.1 comes out just under 14.5 in binary, so a plain floor(x + 0.5) would give 1.4.
  // Halves go up, not away from zero: -2.5 becomes -2. A step of 0 returns the value unchanged.
  const Case cases[] = {
      {0.15, 0.1, 0.2}, {1.45, 0.1, 1.5}, {7.25, 0.1, 7.3}, {0.04, 0.1, 0.0},
      {-0.0, 0.1, 0.0}, {-0.04, 0.1, 0.0}, {2.5, 1, 3},     {-2.5, 1, -2},
      {1.8, 0.1, 1.8},  {0.5, 0.1, 0.5},  {3.14159, 0.01, 3.14}, {5, 0, 5},
  };
  for (const auto& c : cases) {
    double r = kh::round_to_step(c.value, c.step);
    EXPECT_DOUBLE_EQ(r, c.expected) << c.value << " at " << c.step;
    // Negative zero compares equal to zero, so the check above cannot see it; only the sign bit
    // can.
    EXPECT_FALSE(std::signbit(r) && r == 0.0) << "negative zero for " << c.value;
  }
}

// The rounding as first written, on decimal text; the quick path must agree with it exactly.
double round_by_text(double v, double step) {
  char buf[64];
  // Twelve significant digits drop the binary noise: 14.499999999999998 prints as 14.5, and adding
  // 0.5 then floors to 15.
  std::snprintf(buf, sizeof buf, "%.12g", v / step);
  double r = std::floor(std::strtod(buf, nullptr) + 0.5) * step;
  // Multiplying back brings new noise, as 3 * 0.1 gives 0.30000000000000004, so the product is cut
  // to twelve digits too.
  std::snprintf(buf, sizeof buf, "%.12g", r);
  r = std::strtod(buf, nullptr);
  return r == 0.0 ? 0.0 : r;
}

TEST(Rounding, SameAsTheDecimalTextForm) {
  kh::SeededRng rng(99);
  for (double step : {0.1, 0.01, 1.0, 0.5, 0.2, 0.3, 0.25}) {
    for (int i = 0; i < 4000; ++i) {
      // Sums of one-decimal stats, values near a half, and values of every size.
      double v;
      switch (i % 4) {
        case 0: v = static_cast<double>(rng.range(-300, 300)) / 10 + static_cast<double>(rng.range(-30, 30)) / 10; break;
        // Shifts a half by up to 5e-11 of its size, so that values fall on both sides of what
        // twelve digits can tell apart.
        case 1: v = (static_cast<double>(rng.range(-100000, 100000)) + 0.5) * step * (1 + (rng.randf() - 0.5) * 1e-10); break;
        case 2: v = (rng.randf() - 0.5) * std::pow(10.0, static_cast<double>(rng.range(-8, 14))); break;
        default: v = rng.randf() * 100; break;
      }
      ASSERT_EQ(kh::round_to_step(v, step), round_by_text(v, step)) << v << " at " << step;
    }
  }
}

TEST(Rounding, HugeValuesStayFinite) {
  const double largest = std::numeric_limits<double>::max();
  // Dividing 1e308 by 0.1 overflows to infinity, so the plain quotient cannot be used here.
  for (double step : {0.1, 0.01, 0.3, 3.0})
    for (double v : {1e308, -1e308, 1.8e307, largest, -largest}) {
      const double r = kh::round_to_step(v, step);
      EXPECT_TRUE(std::isfinite(r)) << v << " at " << step;
      EXPECT_NEAR(r / v, 1.0, 1e-9) << v << " at " << step;
    }
}

TEST(Rounding, TolerantIntegerParts) {
  // These tenths are not exact in binary, so such a sum can miss 30 by a hair: just below, a cast
  // would give 29; just above, a ceil would give 31.
  double sum = 10.1 + 10.2 + 9.7;
  EXPECT_EQ(kh::int_part_tolerant(sum), 30);
  EXPECT_EQ(kh::floor_tolerant(4 * sum), 120);
  EXPECT_EQ(kh::ceil_tolerant(sum), 30);
  EXPECT_EQ(kh::int_part_tolerant(2.9), 2);
  EXPECT_EQ(kh::int_part_tolerant(-2.9), -2);
  EXPECT_EQ(kh::floor_tolerant(2.5), 2);
  EXPECT_EQ(kh::ceil_tolerant(2.5), 3);
  // Casting 1e300 to int64_t is undefined, so the result stops at a bound slightly below the
  // type's maximum.
  EXPECT_EQ(kh::int_part_tolerant(1e300), 9200000000000000000LL);
}

TEST(Rounding, EvenTakesDesignUnitsDown) {
  EXPECT_EQ(kh::floor_to_even(7.9), 6);
  EXPECT_EQ(kh::floor_to_even(8), 8);
  // Rounds down, not toward zero, so -1 goes to -2.
  EXPECT_EQ(kh::floor_to_even(-1), -2);
  EXPECT_FALSE(std::signbit(kh::floor_to_even(-0.0)));
}

TEST(Utf8, CountsCutsAndReplaces) {
  EXPECT_EQ(kh::utf8::length("欧阳a"), 3u);
  EXPECT_EQ(kh::utf8::left("欧阳修", 2), "欧阳");
  EXPECT_EQ(kh::utf8::substr("欧阳修", 1, 1), "阳");
  EXPECT_EQ(kh::utf8::chars("顾a").size(), 2u);
  // A cut never splits a character, and invalid bytes become U+FFFD.
  std::string broken = std::string("顾") + "\xe6\xac" + "x";
  // The two bytes begin a three-byte character that x cuts short; each becomes its own U+FFFD, and
  // x survives.
  EXPECT_EQ(kh::utf8::sanitize(broken), "顾\xEF\xBF\xBD\xEF\xBF\xBDx");
  EXPECT_FALSE(kh::utf8::is_valid(broken));
  EXPECT_TRUE(kh::utf8::is_valid("顾\xEF\xBF\xBD"));
  EXPECT_EQ(kh::utf8::sanitize("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong '/'
  std::u32string seen;
  for (char32_t c : kh::utf8::View("a顾")) seen += c;
  EXPECT_EQ(seen, U"a顾");
}
