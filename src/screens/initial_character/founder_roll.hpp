#pragma once
// The founder's roll: a portrait pair of the hundred, a given name that fits the surname, four
// whole stats from 3 to 7 and four yearly growths from 0.5 to 1.4 in steps of 0.1, always at
// age 16. These ranges and the name table belong to the founder alone; candidates recruited
// later are rolled by the people rules.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/rng.hpp"

namespace kh {

using Json = nlohmann::json;

struct Founder {
  static constexpr int AGE = 16;
  static constexpr int PORTRAIT_COUNT = 50;
  static constexpr int STAT_MIN = 3, STAT_MAX = 7;
  static constexpr double GROWTH_MIN = 0.5, GROWTH_MAX = 1.4;

  int person_id = 1;
  std::string gender = "male";
  std::string given_name;
  std::array<int, 4> stats{};       // 力 技 体 心
  std::array<double, 4> growth{};   // the same order, one decimal

  // The record handed to make_new_save: person_id, gender, given_name, age, stats, growth,
  // skills (none) and action "可行动"; the save fills in the surname, battles and the starter.
  Json record() const;
  // The surname and the given name, cut to four characters.
  std::string full_name(std::string_view surname) const;
};

// The given names, single ones first; the order is the pick's index order.
const std::vector<std::string_view>& founder_given_names();

// Draws, in order: the portrait pair (index = a 32-bit draw mod the pool, the pool being ids 1
// to 50 each with "male" then "female", less `exclude`'s pair when given), the given name, the
// four stats, the four growths.
Founder roll_founder(Rng& rng, std::string_view surname, const Founder* exclude = nullptr);
// A name of 1 to room characters, room = 4 − the surname's length clamped to 1..2.
std::string roll_given_name(Rng& rng, std::string_view surname);

}  // namespace kh
