// The decade clock as every screen reads it: the countdown of the title and the home, and the
// rival's schedule of team selection and the battle.
#include "rules/decade_clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace kh {
namespace {

TEST(DecadeClock, BothReadingsOverTheEdgesOfTheFirstDecades) {
  struct Row {
    int64_t year;
    int64_t countdown_decade;
    bool battle_year;
    int64_t years_to_battle;
    int64_t decade, challenge, until_next;
  };
  // A decade ends with its battle year: 10 still belongs to decade 0, and 11 opens decade 1. The
  // next opponent comes the year after the battle, so year 25 gives 30 - 25 + 1 = 6. Before year 1
  // that figure stays at 10, while years_to_battle grows on, to 15 at year -5.
  const Row rows[] = {
      {-1, 0, false, 11, 0, 10, 10}, {0, 0, false, 10, 0, 10, 10}, {1, 0, false, 9, 0, 10, 10},
      {9, 0, false, 1, 0, 10, 2},    {10, 0, true, 0, 0, 10, 1},   {11, 1, false, 9, 1, 20, 10},
      {20, 1, true, 0, 1, 20, 1},    {-5, 0, false, 15, 0, 10, 10}, {25, 2, false, 5, 2, 30, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.year);
    EXPECT_EQ(decade_clock::countdown_decade(row.year), row.countdown_decade);
    EXPECT_EQ(decade_clock::is_battle_year(row.year), row.battle_year);
    EXPECT_EQ(decade_clock::years_to_battle(row.year), row.years_to_battle);
    EXPECT_EQ(decade_clock::decade_index(row.year), row.decade);
    EXPECT_EQ(decade_clock::challenge_year(row.year), row.challenge);
    EXPECT_EQ(decade_clock::years_until_next_opponent(row.year), row.until_next);
  }
}

TEST(DecadeClock, YearsFromAnEditedSaveStayClearOfOverflow) {
  EXPECT_EQ(decade_clock::decade_index(INT64_MAX), 99'999'999);
  // The results are those of the year one billion: (99'999'999 + 1) * 10, with one year left until
  // the next opponent.
  EXPECT_EQ(decade_clock::challenge_year(INT64_MAX), 1'000'000'000);
  EXPECT_EQ(decade_clock::years_until_next_opponent(INT64_MAX), 1);
  EXPECT_EQ(decade_clock::countdown_decade(INT64_MIN), -100'000'000);
  EXPECT_EQ(decade_clock::years_to_battle(INT64_MIN), 10);
  // Neither 0 nor a negative multiple of ten is a battle year.
  EXPECT_FALSE(decade_clock::is_battle_year(INT64_MIN));
}

}  // namespace
}  // namespace kh
