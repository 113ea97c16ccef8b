#pragma once
// Random generators. The order and number of draws matter to the rules, so every draw goes
// through this small interface: a seeded generator whose sequence does not depend on the
// standard library, and scripted and counting doubles for tests.
#include <cstdint>
#include <deque>
#include <vector>

namespace kh {

class Rng {
 public:
  virtual ~Rng() = default;
  // Uniform real in [0, 1).
  virtual double randf() = 0;
  // Uniform whole number in [lo, hi]; lo when hi <= lo.
  virtual int64_t range(int64_t lo, int64_t hi) = 0;
  // Uniform index in [0, n - 1]; 0 when n <= 1 (still one draw: callers that must not draw
  // for n < 2 check that themselves).
  int64_t index(int64_t n) { return range(0, n - 1); }
  // Uniform real in [lo, hi).
  double real_range(double lo, double hi) { return lo + (hi - lo) * randf(); }
};

// PCG32 (XSH RR): small, fast, and the same sequence on every platform.
class SeededRng final : public Rng {
 public:
  explicit SeededRng(uint64_t seed);
  static SeededRng from_clock();
  void seed(uint64_t seed);
  uint32_t next_u32();
  double randf() override;
  int64_t range(int64_t lo, int64_t hi) override;

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

// Plays back a script: randf() takes the next real, range() the next whole number (clamped into
// [lo, hi]). When a script runs dry it answers 0.99 / lo and notes the overrun.
class ScriptedRng final : public Rng {
 public:
  ScriptedRng() = default;
  ScriptedRng(std::vector<double> reals, std::vector<int64_t> wholes = {});
  void push_real(double v) { reals_.push_back(v); }
  void push_whole(int64_t v) { wholes_.push_back(v); }
  double randf() override;
  int64_t range(int64_t lo, int64_t hi) override;
  int real_draws() const { return real_draws_; }
  int whole_draws() const { return whole_draws_; }
  bool overran() const { return overran_; }
  bool exhausted() const { return reals_.empty() && wholes_.empty(); }
  // The bounds of each whole draw, in order, so tests can check what was asked.
  const std::vector<std::pair<int64_t, int64_t>>& whole_bounds() const { return bounds_; }

 private:
  std::deque<double> reals_;
  std::deque<int64_t> wholes_;
  int real_draws_ = 0;
  int whole_draws_ = 0;
  bool overran_ = false;
  std::vector<std::pair<int64_t, int64_t>> bounds_;
};

// Wraps another generator and counts what it is asked.
class CountingRng final : public Rng {
 public:
  explicit CountingRng(Rng& inner) : inner_(inner) {}
  double randf() override { ++real_draws_; return inner_.randf(); }
  int64_t range(int64_t lo, int64_t hi) override { ++whole_draws_; return inner_.range(lo, hi); }
  int real_draws() const { return real_draws_; }
  int whole_draws() const { return whole_draws_; }
  int draws() const { return real_draws_ + whole_draws_; }

 private:
  Rng& inner_;
  int real_draws_ = 0;
  int whole_draws_ = 0;
};

// The application's one shared generator, seeded from the clock at first use.
Rng& shared_rng();

}  // namespace kh
