/*
 * Produces random numbers from a 64-bit state, or from prepared queues in the scripted generator.
 * Both kinds of seeded draw rest on next_u32: randf takes two outputs, range two or more once it
 * has a choice to make. The same seed with the same calls repeats the same numbers, so an added or
 * moved draw shifts what follows.
 */
#include "core/rng.hpp"

#include <algorithm>
#include <chrono>

namespace kh {

SeededRng::SeededRng(uint64_t s) { seed(s); }

SeededRng SeededRng::from_clock() {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return SeededRng(static_cast<uint64_t>(now));
}

void SeededRng::seed(uint64_t s) {
  // Clearing the state first makes the sequence depend on s alone, however many draws came before.
  state_ = 0;
  inc_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
  next_u32();
  state_ += s;
  next_u32();
}

uint32_t SeededRng::next_u32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // When rot is 0 the mask makes the left shift 0 instead of 32, which would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double SeededRng::randf() {
  // 53 random bits from two outputs: exactly representable, strictly below 1.
  uint64_t hi = next_u32() >> 5;  // 27 bits
  uint64_t lo = next_u32() >> 6;  // 26 bits
  return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

int64_t SeededRng::range(int64_t lo, int64_t hi) {
  if (hi <= lo) return lo;
  // Unsigned wrap-around handles mixed signs: range(-2, 3) has span 6, and x % 6 = 4 gives -2 + 4
  // = 2.
  uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;  // 0 means 2^64
  uint64_t x = (static_cast<uint64_t>(next_u32()) << 32) | next_u32();
  if (span == 0) return static_cast<int64_t>(x);
  // Rejection keeps the draw uniform; it loops rarely.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  while (x >= limit) x = (static_cast<uint64_t>(next_u32()) << 32) | next_u32();
  return static_cast<int64_t>(static_cast<uint64_t>(lo) + x % span);
}

ScriptedRng::ScriptedRng(std::vector<double> reals, std::vector<int64_t> wholes)
    : reals_(reals.begin(), reals.end()), wholes_(wholes.begin(), wholes.end()) {}

double ScriptedRng::randf() {
  ++real_draws_;
  if (reals_.empty()) {
    overran_ = true;
    return 0.99;
  }
  double v = reals_.front();
  reals_.pop_front();
  return v;
}

int64_t ScriptedRng::range(int64_t lo, int64_t hi) {
  ++whole_draws_;
  bounds_.emplace_back(lo, hi);
  if (wholes_.empty()) {
    overran_ = true;
    return lo;
  }
  int64_t v = wholes_.front();
  // The value is used up even when hi <= lo, which keeps the script in step with the calls.
  wholes_.pop_front();
  return hi <= lo ? lo : std::clamp(v, lo, hi);
}

Rng& shared_rng() {
  static SeededRng rng = SeededRng::from_clock();
  return rng;
}

}  // namespace kh
