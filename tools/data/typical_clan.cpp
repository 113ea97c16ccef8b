/*
 * Ranks the clan's members by stat_total, strongest first, both to hand out action points and to
 * fill the team. Spending writes an action into each chosen member's record; choosing only reads
 * the living members and builds slots from them.
 */
#include "typical_clan.hpp"

#include <algorithm>
#include <vector>

#include "core/json_read.hpp"
#include "rules/clan_people.hpp"
#include "rules/team_slots.hpp"
#include "rules/year_end.hpp"
#include "thoughtful_choices.hpp"

namespace kh::balance {

namespace {
constexpr size_t kTeamSize = 5;
}  // namespace

void TypicalClan::spend_points(int& points) {
  const Json library = YearEnd::library_ids(record_);
  std::vector<Json*> free = free_members();
  // A stable sort leaves members of equal total in the order they came, so ties are settled the
  // same way each time.
  std::stable_sort(free.begin(), free.end(),
                   [](const Json* a, const Json* b) { return stat_total(*a) > stat_total(*b); });
  for (Json* member : free) {
    // Points left when the free members run out stay in the caller's count.
    if (points == 0) break;
    (*member)["action"] = thoughtful_action(*member, library, year());
    --points;
  }
}

Json TypicalClan::chosen_slots() const {
  std::vector<const Json*> living = ClanPeople::living_members(read_array(record_, "members"));
  std::stable_sort(living.begin(), living.end(),
                   [](const Json* a, const Json* b) { return stat_total(*a) > stat_total(*b); });
  Json slots = Json::array();
  for (const Json* member : living) {
    if (slots.size() == kTeamSize) break;
    slots.push_back(team_slots::_make_slot(*member, carried_skill_ids(*member)));
  }
  return slots;
}

}  // namespace kh::balance
