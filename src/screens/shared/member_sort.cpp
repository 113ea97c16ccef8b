/*
 * Picks the members a list shows and puts them in order. _filtered_sorted drops entries that are
 * not living records or fail passes_tab, asks _sort_value for one number per survivor, and orders
 * by those numbers. The result points at the caller's own records, so it is valid only as long as
 * they are.
 */
#include "screens/shared/member_sort.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

double _sort_value(const Json& member, const MemberSort& sort) {
  // An index outside the four stats is pulled to the nearest: 7 reads stat 3, -1 reads stat 0.
  const int stat = std::clamp(sort.sort_stat, 0, 3);
  if (sort.sort_mode == 0) return StatFourRow::read_num(ClanPeople::effective_growth(member), stat);
  return StatFourRow::read_num(save_record::stats(member), stat);
}

bool passes_tab(const Json& member, int filter_tab) {
  if (filter_tab == TAB_FOLLOWED) return save_record::is_followed(member);
  if (filter_tab == TAB_FREE_TO_ACT) return save_record::_can_act(member);
  return true;
}

std::vector<Json*> _filtered_sorted(const std::vector<Json*>& candidates, int filter_tab,
                                    const MemberSort& sort) {
  struct Keyed {
    Json* member;
    double value;
  };
  std::vector<Keyed> shown;
  for (Json* member : candidates) {
    // The null and object tests come first because is_living takes a reference to a record.
    if (member == nullptr || !member->is_object() || !ClanPeople::is_living(*member)) continue;
    if (!passes_tab(*member, filter_tab)) continue;
    shown.push_back({member, _sort_value(*member, sort)});
  }
  const bool high_first = sort.sort_order == 0;
  // Both comparisons are strict, as the sort requires: equal values must compare false in either
  // direction.
  std::stable_sort(shown.begin(), shown.end(), [high_first](const Keyed& a, const Keyed& b) {
    return high_first ? a.value > b.value : a.value < b.value;
  });
  std::vector<Json*> out;
  out.reserve(shown.size());
  for (const Keyed& keyed : shown) out.push_back(keyed.member);
  return out;
}

int count_all(const std::vector<Json*>& candidates) { return static_cast<int>(candidates.size()); }

int count_followed(const std::vector<Json*>& candidates) {
  return static_cast<int>(std::count_if(candidates.begin(), candidates.end(), [](const Json* member) {
    return member != nullptr && member->is_object() && save_record::is_followed(*member);
  }));
}

}  // namespace kh
