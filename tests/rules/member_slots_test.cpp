// A screen's list of members kept as where each stands in the save record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rules/member_slots.hpp"

namespace kh {
namespace {

Json record_of(Json members) { return {{"members", std::move(members)}}; }

TEST(MemberSlots, EachMemberIsFoundWhereItStands) {
  // Entries that are no records hold no slot, so the slots and the stored places differ.
  Json record = record_of({{{"given_name", "甲"}}, nullptr, {{"given_name", "乙"}}, 7, {{"given_name", "丙"}}});
  MemberSlots slots;
  slots.load(record);
  ASSERT_EQ(slots.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slots.index_of(record, *slots.at(record, i)), i);
  const Json copy = *slots.at(record, 1);  // the same person, but not the record itself
  EXPECT_EQ(slots.index_of(record, copy), -1);
  EXPECT_EQ(slots.index_of(record, record["members"][1]), -1);  // an entry without a slot
  Json other = record_of({{{"given_name", "甲"}}});
  EXPECT_EQ(slots.index_of(other, *slots.at(record, 0)), -1);  // a record of another list

  slots.store(record);  // the non-records dropped: the slots follow their members
  ASSERT_EQ(record["members"].size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(slots.index_of(record, record["members"][i]), i);
  EXPECT_EQ((*slots.at(record, 2))["given_name"], "丙");
}

TEST(MemberSlots, AListThatShrankOrIsGoneFindsNobody) {
  Json record = record_of({{{"given_name", "甲"}}, {{"given_name", "乙"}}});
  MemberSlots slots;
  slots.load(record);
  record["members"].erase(1);
  EXPECT_EQ(slots.index_of(record, record["members"][0]), 0);
  EXPECT_EQ(slots.at(record, 1), nullptr);
  const Json stray = {{"given_name", "乙"}};
  record["members"] = Json::object();  // a hand-edited save: no list at all
  EXPECT_EQ(slots.index_of(record, stray), -1);
  record.erase("members");
  EXPECT_EQ(slots.index_of(record, stray), -1);
  EXPECT_FALSE(record.contains("members"));  // and asking made none
}

}  // namespace
}  // namespace kh
