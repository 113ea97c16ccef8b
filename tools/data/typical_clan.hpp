#pragma once
// A clan led the way an ordinary player leads it: besides recruiting (balance_clan.hpp), it
// teaches every member a couple of skills from its library, and otherwise sends members to
// cultivate their best stat, with an expedition now and then. It fields its five strongest.
#include "balance_clan.hpp"

namespace kh::balance {

class TypicalClan : public BalanceClan {
 public:
  static constexpr int STUDIED_SKILLS = 2;    // below this many, studies whatever it can
  static constexpr int EXPEDITION_EVERY = 3;  // every third year, actions are expeditions

  explicit TypicalClan(uint64_t seed) : BalanceClan(seed) {}
  // Slots for the five strongest living members, each carrying its two best skills.
  Json chosen_slots() const override;

 private:
  void spend_points(int& points) override;
};

}  // namespace kh::balance
