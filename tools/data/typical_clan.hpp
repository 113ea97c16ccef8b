#pragma once
// A clan led year by year the way an ordinary player leads it, through the rules' own year-end
// settlement: it recruits the most promising candidate while it has few members below forty
// (growth by age turns negative at fifty), teaches every member
// a couple of skills from its library, and otherwise sends members to cultivate their best
// stat, with an expedition now and then. The balance table pits such clans against the rivals.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/rng.hpp"

namespace kh::balance {

using Json = nlohmann::json;

class TypicalClan {
 public:
  static constexpr int YOUNG_MEMBERS = 6;     // recruits while fewer members are below 40
  static constexpr int STUDIED_SKILLS = 2;    // below this many, studies whatever it can
  static constexpr int EXPEDITION_EVERY = 3;  // every third year, actions are expeditions

  explicit TypicalClan(uint64_t seed);

  int64_t year() const;
  // Spends the year's three points, settles the year and enters the next one.
  void play_year();
  // The battle team it would field: slots for the five strongest living members, each
  // carrying its two best skills.
  Json chosen_slots() const;
  // That team's fighters, built as the battle screen builds the clan's side from the save.
  Json battle_team() const;
  const Json& record() const { return record_; }

 private:
  Json roll_person(int stat_lo, int stat_hi, int growth_lo_tenths, int growth_hi_tenths);
  void recruit(int& points);
  void send_on_actions(int& points);

  SeededRng rng_;
  Json record_;
};

}  // namespace kh::balance
