/*
 * Turns each point into one action for a randomly drawn free member until points or members run
 * out; unspent points stay in `points`.
 */
#include "careless_clan.hpp"

#include <string>

#include "rules/stat_four_row.hpp"

namespace kh::balance {

void CarelessClan::spend_points(int& points) {
  std::vector<Json*> free = free_members();
  for (; points > 0 && !free.empty(); --points) {
    const auto pick = free.begin() + rng_.index(static_cast<int64_t>(free.size()));
    Json& member = **pick;
    // Only the pointer leaves the list, so `member` stays valid and its entry cannot be drawn
    // again.
    free.erase(pick);
    if (rng_.index(2) == 0) {
      const std::string stat(StatFourRow::NAMES[rng_.index(4)]);
      member["action"] = {{"type", "修炼"}, {"years_left", 1}, {"stat", stat}};
    } else {
      member["action"] = {{"type", "历练"}, {"years_left", 3}};
    }
  }
}

}  // namespace kh::balance
