#pragma once
// The decade clock: which decade a year belongs to, whether the decade battle falls in it, and
// how far away that battle and the next rival are. Every screen that counts decades asks here.
//
// Two readings of a year. The countdown (title, home) takes the year as it stands, dividing
// toward zero: year 0 is in decade 0, is no battle year and lies 10 years from its battle. The
// rival's schedule (team selection, battle, the rival draw) first raises the year to 1.
#include <cstdint>

namespace kh::decade_clock {

// ---- The countdown ----

// (year − 1) div 10.
int64_t countdown_decade(int64_t year);
// A positive multiple of 10.
bool is_battle_year(int64_t year);
// 10 − (((year − 1) mod 10) + 1), the remainder taking the sign of year − 1: 9 in year 1, 0 in
// a battle year, 10 in year 0.
int64_t years_to_battle(int64_t year);

// ---- The rival's schedule (years below 1 count as year 1) ----

// (year − 1) div 10: 0 for years 1 to 10.
int64_t decade_index(int64_t year);
// The decade's battle year: 10 for years 1 to 10.
int64_t challenge_year(int64_t year);
// The years until the first year of the next decade, when its rival is drawn: 10 in the
// first year of a decade, 1 in its battle year.
int64_t years_until_next_opponent(int64_t year);

}  // namespace kh::decade_clock
