#pragma once
// Clocks. The engine's frame clock (monotonic milliseconds) and the wall clock that stamps
// saves both have a manual form for tests.
#include <cstdint>
#include <ctime>
#include <string>

namespace kh {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic time in milliseconds.
  virtual double now_ms() const = 0;
};

class RealClock final : public Clock {
 public:
  double now_ms() const override;
};

class ManualClock final : public Clock {
 public:
  double now_ms() const override { return now_; }
  void advance(double ms) { now_ += ms; }
  void set(double ms) { now_ = ms; }

 private:
  double now_ = 0;
};

namespace wall_clock {
// Seconds since the epoch; tests may fix it (0 returns to the real time).
std::time_t now();
void set_fixed(std::time_t t);
// "YYYY-MM-DD HH:MM:SS" in UTC.
std::string utc_timestamp(std::time_t t);
// "YYYYMMDD-HHMMSS" in UTC, safe in file names.
std::string utc_file_stamp(std::time_t t);
// "YYYY-MM-DD" in local time.
std::string local_date(std::time_t t);
}  // namespace wall_clock

}  // namespace kh
