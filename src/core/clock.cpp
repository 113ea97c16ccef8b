/*
 * Supplies monotonic milliseconds for measuring intervals and a wall clock for dates. A time
 * stored through set_fixed is what now() returns until 0 is stored; the text functions format the
 * time they are given and don't look at it.
 */
#include "core/clock.hpp"

#include <chrono>

namespace kh {

double RealClock::now_ms() const {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

namespace wall_clock {

namespace {
std::time_t& fixed() {
  static std::time_t t = 0;
  return t;
}
std::string format(std::time_t t, const char* pattern, bool utc) {
  std::tm tm{};
  if (utc) gmtime_r(&t, &tm);
  else localtime_r(&t, &tm);
  char buf[64];
  // strftime returns 0 when the text doesn't fit, which would give an empty string; the longest
  // pattern here needs 19 characters.
  size_t n = std::strftime(buf, sizeof buf, pattern, &tm);
  return std::string(buf, n);
}
}  // namespace

std::time_t now() { return fixed() != 0 ? fixed() : std::time(nullptr); }
void set_fixed(std::time_t t) { fixed() = t; }
std::string utc_timestamp(std::time_t t) { return format(t, "%Y-%m-%d %H:%M:%S", true); }
std::string utc_file_stamp(std::time_t t) { return format(t, "%Y%m%d-%H%M%S", true); }
std::string local_date(std::time_t t) { return format(t, "%Y-%m-%d", false); }

}  // namespace wall_clock
}  // namespace kh
