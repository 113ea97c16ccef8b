#pragma once
// A clan led the way an ordinary, thoughtful player leads it: besides recruiting
// (balance_clan.hpp), it sends its free members, strongest first, where thoughtful_choices.hpp
// says (a couple of library skills each, cultivation of the stat they strike with, an
// expedition every third year). It fields its five strongest, each carrying its two best skills.
#include "balance_clan.hpp"

namespace kh::balance {

class TypicalClan : public BalanceClan {
 public:
  explicit TypicalClan(uint64_t seed) : BalanceClan(seed) {}
  Json chosen_slots() const override;

 private:
  void spend_points(int& points) override;
};

}  // namespace kh::balance
