#pragma once
// How often clans should beat the rivals of their decade, fought by the engine alone: the
// rival tuning aims at these, the balance table shows how near it came.
#include <iterator>

namespace kh::balance {

// Over a run of decades: the typical clan's band of win rates, the careless clan's ceiling, and
// the floor for a typical clan whose player presses its skills plainly, first or last usable
// first, and wins either way (in %; -1 for none). The first five decades are where a new
// player learns the battle, and the playthrough test plays them so: their rivals must stay
// beatable by plain play. In the first two its clan has hardly any skills yet, and plain play
// must win nearly always.
struct Target {
  int first_decade, last_decade;
  int typical_low, typical_high;
  int careless_high;
  int plain_low;
  double typical_centre() const { return (typical_low + typical_high) / 2.0; }
};

inline constexpr Target TARGETS[] = {{1, 1, 70, 85, -1, 90},
                                     {2, 2, 55, 75, 30, 90},
                                     {3, 5, 55, 75, 30, 65},
                                     {6, 50, 45, 65, 30, -1}};

// The target of a decade (the last one for a decade none covers).
inline const Target& target_of(int decade) {
  for (const Target& t : TARGETS)
    if (decade >= t.first_decade && decade <= t.last_decade) return t;
  return TARGETS[std::size(TARGETS) - 1];
}

}  // namespace kh::balance
