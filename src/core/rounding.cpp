#include "core/rounding.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kh {

namespace {
constexpr double kTolerance = 1e-6;

long long clamp_to_ll(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return 9200000000000000000LL;
  if (v <= -9.2e18) return -9200000000000000000LL;
  return static_cast<long long>(v);
}
}  // namespace

namespace {
// The general form: works on the shortest decimal text of v / step, so 1.45 / 0.1
// (14.499999...) counts as 14.5, and re-expresses the result at the step's precision so 0.2
// is 0.2, not 0.20000000000000001.
double round_by_text(double q, double step) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.12g", q);
  double cleaned = std::strtod(buf, nullptr);
  double r = std::floor(cleaned + 0.5) * step;
  std::snprintf(buf, sizeof buf, "%.12g", r);
  return std::strtod(buf, nullptr);
}
}  // namespace

double round_to_step(double v, double step) {
  if (!(step > 0) || !std::isfinite(v)) return v;
  double q = v / step;
  // Beyond about 1.8e307 at step 0.1, v / step is no longer finite; v is then as near a
  // multiple of the step as a double can be.
  if (!std::isfinite(q)) return v;
  double r;
  // The same result without text, for steps such as 0.1 and 0.01 whose inverse is whole, when
  // v / step is clearly away from a half: the text clean-up moves it by less than 1e-11 of its
  // size, so it cannot change the rounding, and k / inverse is the double nearest the decimal
  // k × step that the text form would read back.
  const double inverse = std::round(1.0 / step);
  const double half_gap = std::fabs(q - std::floor(q) - 0.5);
  if (inverse >= 1 && std::fabs(1.0 / step - inverse) < 1e-9 && std::fabs(q) < 1e11 &&
      half_gap > 1e-9 * std::max(1.0, std::fabs(q))) {
    r = std::floor(q + 0.5) / inverse;
  } else {
    r = round_by_text(q, step);
  }
  if (!std::isfinite(r)) return v;
  return r == 0.0 ? 0.0 : r;
}

long long int_part_tolerant(double v) {
  double r = std::round(v);
  if (std::fabs(v - r) < kTolerance) return clamp_to_ll(r);
  return clamp_to_ll(std::trunc(v));
}

long long floor_tolerant(double v) { return clamp_to_ll(std::floor(v + kTolerance)); }

long long ceil_tolerant(double v) { return clamp_to_ll(std::ceil(v - kTolerance)); }

double floor_to_even(double v) {
  double r = std::floor(v / 2.0) * 2.0;
  return r == 0.0 ? 0.0 : r;
}

}  // namespace kh
