#pragma once
// A clan led without thought: it recruits as every balance clan does (balance_clan.hpp), then
// sends free members picked at random to cultivate a random stat or on an expedition, and never
// studies. It fields no team of its own choosing, so the battle takes its first five living
// members with their first skills, as it does for a clan whose team is empty.
#include "balance_clan.hpp"

namespace kh::balance {

class CarelessClan : public BalanceClan {
 public:
  explicit CarelessClan(uint64_t seed) : BalanceClan(seed) {}
  Json chosen_slots() const override { return Json::array(); }

 private:
  void spend_points(int& points) override;
};

}  // namespace kh::balance
