/*
 * Maps a screen's row numbers to entries of the save's `members` list and back. load notes the
 * positions of the entries that are records, and index_slots derives the reverse table from them;
 * at, all and index_of then look into the live list at each call. store closes the gaps in the
 * list and renumbers the positions to match, so rows loaded earlier still reach their members.
 */
#include "rules/member_slots.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "rules/save_record.hpp"

namespace kh {

namespace {
// The stored list while it holds anything; an absent one is never made here.
Json* stored_list(Json& record) {
  return save_record::members(std::as_const(record)).empty() ? nullptr : &save_record::members(record);
}
}  // namespace

void MemberSlots::load(const Json& record) {
  slots_.clear();
  const Json& stored = save_record::members(record);
  for (size_t i = 0; i < stored.size(); ++i)
    if (stored[i].is_object()) slots_.push_back(i);
  index_slots();
}

// Must run after each change of slots_. Slots 0 and 2 give the table 0, -1, 1.
void MemberSlots::index_slots() {
  size_t entries = 0;
  for (size_t slot : slots_) entries = std::max(entries, slot + 1);
  slot_of_entry_.assign(entries, -1);
  for (size_t i = 0; i < slots_.size(); ++i) slot_of_entry_[slots_[i]] = static_cast<int>(i);
}

Json* MemberSlots::at(Json& record, int index) const {
  if (index < 0 || index >= static_cast<int>(slots_.size())) return nullptr;
  Json* list = stored_list(record);
  // The list may have shrunk or changed since load, so the position is checked again, and the type
  // after it.
  if (list == nullptr || slots_[index] >= list->size()) return nullptr;
  Json& member = (*list)[slots_[index]];
  return member.is_object() ? &member : nullptr;
}

// Members that are gone are left out, so a place in this result can differ from the index at()
// takes.
std::vector<Json*> MemberSlots::all(Json& record) const {
  std::vector<Json*> out;
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (Json* member = at(record, i)) out.push_back(member);
  return out;
}

int MemberSlots::index_of(Json& record, const Json& member) const {
  Json* list = stored_list(record);
  if (list == nullptr || !list->is_array()) return -1;
  // The entries of a stored list lie side by side; a record outside them is no member.
  const Json* first = &(*list)[0];
  // std::less orders unrelated pointers reliably, which the plain operator does not promise.
  const std::less<const Json*> before;
  if (before(&member, first) || !before(&member, first + list->size())) return -1;
  const auto entry = static_cast<size_t>(&member - first);
  const int index = entry < slot_of_entry_.size() ? slot_of_entry_[entry] : -1;
  return index >= 0 && at(record, index) == &member ? index : -1;
}

void MemberSlots::store(Json& record) {
  if (!record.is_object()) return;
  Json* stored = &save_record::members(record);
  bool any_dropped = false;
  for (const Json& entry : *stored) any_dropped = any_dropped || !entry.is_object();
  if (!any_dropped) return;
  // Where each stored entry moves to once the others are dropped (-1: dropped).
  std::vector<int> moved_to(stored->size(), -1);
  Json kept = Json::array();
  for (size_t i = 0; i < stored->size(); ++i) {
    if (!(*stored)[i].is_object()) continue;
    // For a list A, 5, B with slots 0 and 2, moved_to becomes 0, -1, 1 and the slots become 0 and
    // 1.
    moved_to[i] = static_cast<int>(kept.size());
    kept.push_back(std::move((*stored)[i]));
  }
  *stored = std::move(kept);
  std::vector<size_t> slots;
  // A record added since load stays in the list but gains no slot until the next load.
  for (size_t slot : slots_)
    if (slot < moved_to.size() && moved_to[slot] >= 0) slots.push_back(static_cast<size_t>(moved_to[slot]));
  slots_ = std::move(slots);
  index_slots();
}

}  // namespace kh
