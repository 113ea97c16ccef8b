#pragma once
// A clan led year by year through the rules' own year-end settlement, for the balance table.
// Every clan recruits alike: the most promising candidates, with every point while it has
// fewer than five members below forty (growth by age turns negative at fifty), else one a
// year while it has fewer than YOUNG_MEMBERS. How it spends its other points and whom it
// fields is each kind of clan's own (typical_clan.hpp, careless_clan.hpp).
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rng.hpp"

namespace kh::balance {

using Json = nlohmann::json;

class BalanceClan {
 public:
  static constexpr int YOUNG_MEMBERS = 6;  // recruits while fewer members are below 40

  virtual ~BalanceClan() = default;

  // The recruiting rule every balance clan (and the playthrough test) follows: true while it
  // wants another recruit this year, with `points` action points left of the year's three.
  static bool wants_recruit(const Json& members, int64_t points);

  int64_t year() const;
  // Recruits, spends the year's other points, settles the year and enters the next one.
  void play_year();
  // The battle team it would field, as slots of the save's battle team.
  virtual Json chosen_slots() const = 0;
  // That team's fighters, built as the battle screen builds the clan's side from the save.
  Json battle_team() const;
  const Json& record() const { return record_; }

 protected:
  explicit BalanceClan(uint64_t seed);
  virtual void spend_points(int& points) = 0;
  // The living members free to be sent on an action, in save order.
  std::vector<Json*> free_members();

  SeededRng rng_;
  Json record_;

 private:
  Json roll_person(int stat_lo, int stat_hi, int growth_lo_tenths, int growth_hi_tenths);
  void recruit(int& points);
};

}  // namespace kh::balance
