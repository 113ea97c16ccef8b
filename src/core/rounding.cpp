#include "core/rounding.hpp"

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

double round_to_step(double v, double step) {
  if (!(step > 0) || !std::isfinite(v)) return v;
  // Work on the shortest decimal text of v / step, so 1.45 / 0.1 (14.499999...) counts as 14.5.
  double q = v / step;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.12g", q);
  double cleaned = std::strtod(buf, nullptr);
  double r = std::floor(cleaned + 0.5) * step;
  // Re-express at the step's precision so 0.2 is 0.2, not 0.20000000000000001.
  std::snprintf(buf, sizeof buf, "%.12g", r);
  r = std::strtod(buf, nullptr);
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
