#pragma once
// How often clans should beat the rivals of their decade, fought by the engine alone: the
// rival tuning aims at these, the balance table shows how near it came.
#include <iterator>

namespace kh::balance {

// Over a run of decades: the typical clan's band of win rates and the careless clan's ceiling
// (in %; -1 for none). The typical clan is played as a thoughtful player plays, by the battle's
// own judgement, so the band's floor is also what keeps each rival beatable.
struct Target {
  int first_decade, last_decade;
  int typical_low, typical_high;
  int careless_high;
  double typical_centre() const { return (typical_low + typical_high) / 2.0; }
};

inline constexpr Target TARGETS[] = {{1, 1, 70, 85, -1},
                                     {2, 2, 55, 75, 30},
                                     {3, 5, 55, 75, 30},
                                     {6, 50, 45, 65, 30}};

// The target of a decade (the last one for a decade none covers).
inline const Target& target_of(int decade) {
  for (const Target& t : TARGETS)
    if (decade >= t.first_decade && decade <= t.last_decade) return t;
  return TARGETS[std::size(TARGETS) - 1];
}

}  // namespace kh::balance
