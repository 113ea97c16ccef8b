#include "rules/decade_clock.hpp"

#include <algorithm>

namespace kh::decade_clock {

namespace {
// Years come from a file the player may edit; keep the arithmetic far from overflow.
constexpr int64_t kYearLimit = 1'000'000'000;

int64_t bounded(int64_t year) { return std::clamp(year, -kYearLimit, kYearLimit); }
int64_t at_least_one(int64_t year) { return std::clamp<int64_t>(year, 1, kYearLimit); }
}  // namespace

int64_t countdown_decade(int64_t year) { return (bounded(year) - 1) / 10; }

bool is_battle_year(int64_t year) { return year > 0 && year % 10 == 0; }

int64_t years_to_battle(int64_t year) { return 10 - (((bounded(year) - 1) % 10) + 1); }

int64_t decade_index(int64_t year) { return (at_least_one(year) - 1) / 10; }

int64_t challenge_year(int64_t year) { return (decade_index(year) + 1) * 10; }

int64_t years_until_next_opponent(int64_t year) {
  const int64_t y = at_least_one(year);
  return std::max<int64_t>(1, (decade_index(y) + 1) * 10 + 1 - y);
}

}  // namespace kh::decade_clock
