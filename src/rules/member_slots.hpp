#pragma once
// A screen's list of the clan's members, kept as where each member record stands in the save
// record's `members` (never as references, which die when the list changes). Every use looks
// the record up again, so a screen always reaches the live member, and an entry that is gone
// or no longer a record reads as none.
#include <cstddef>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kh {

using Json = nlohmann::json;

class MemberSlots {
 public:
  // The entries of the record's `members` that are records, in save order.
  void load(const Json& record);
  size_t size() const { return slots_.size(); }
  // The index-th member in the record, or null.
  Json* at(Json& record, int index) const;
  std::vector<Json*> all(Json& record) const;
  // The index of that member record, or -1. Found from where it stands in the list, not by a
  // search: a hall of a hundred rows asks once for each row.
  int index_of(Json& record, const Json& member) const;
  // Writes `members` back holding only its entries that are records, in order: every record
  // entry stays, also one added since load. Nothing moves when there is nothing to drop.
  void store(Json& record);

 private:
  void index_slots();

  std::vector<size_t> slots_;
  std::vector<int> slot_of_entry_;  // for each stored entry, its index in slots_ (-1: none)
};

}  // namespace kh
