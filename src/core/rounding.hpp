#pragma once

namespace kh {

// Rounds v to the nearest multiple of step, halves upward, without binary-fraction surprises:
// 0.15 → 0.2, 1.45 → 1.5, 7.25 → 7.3 at step 0.1; −0.0 becomes 0. A step of 0 or less
// returns v unchanged, and a finite v always gives a finite result.
double round_to_step(double v, double step);

// Stats carry one decimal, so sums such as 10.1 + 10.2 + 9.7 must count as 30: these take the
// integer part, floor or ceiling with a tolerance of 1e-6.
long long int_part_tolerant(double v);
long long floor_tolerant(double v);
long long ceil_tolerant(double v);

// Takes a design-canvas position or size down to an even number: floor(v / 2) × 2.
double floor_to_even(double v);

}  // namespace kh
