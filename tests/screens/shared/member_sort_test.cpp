// The member lists' filtering and sorting, apart from their controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "screens/shared/member_sort.hpp"

namespace kh {
namespace {

// A member named by `name`, of age 20 (growth counts in full), with 技 and 体 as given.
Json member(const std::string& name, double tech_stat, double tech_growth, bool followed = false) {
  return {{"given_name", name},
          {"age", 20},
          {"followed", followed},
          {"stats", {{"力", 1}, {"技", tech_stat}, {"体", 4}, {"心", 0}}},
          {"growth", {{"力", 0.5}, {"技", tech_growth}, {"体", 1.0}, {"心", 0.2}}}};
}

std::vector<std::string> names(const std::vector<Json*>& rows) {
  std::vector<std::string> out;
  for (const Json* row : rows) out.push_back((*row)["given_name"].get<std::string>());
  return out;
}

std::vector<Json*> pointers(std::vector<Json>& list) {
  std::vector<Json*> out;
  for (Json& entry : list) out.push_back(&entry);
  return out;
}

TEST(MemberSort, SortTableWithStableTies) {
  std::vector<Json> list = {member("甲", 5, 1.0), member("乙", 7, 1.0), member("丙", 3, 1.6),
                            member("丁", 7, 0.4)};
  const auto all = pointers(list);
  struct Case {
    MemberSort sort;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      // Default: 天赋成长, 技, 高→低; 甲 and 乙 tie and keep the list's order.
      {{0, 1, 0}, {"丙", "甲", "乙", "丁"}},
      {{0, 1, 1}, {"丁", "甲", "乙", "丙"}},
      {{1, 1, 0}, {"乙", "丁", "甲", "丙"}},
      {{1, 1, 1}, {"丙", "甲", "乙", "丁"}},
      // Every 体 value is equal: the list's order in both directions.
      {{1, 2, 0}, {"甲", "乙", "丙", "丁"}},
      {{1, 2, 1}, {"甲", "乙", "丙", "丁"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(names(_filtered_sorted(all, TAB_ALL, c.sort)), c.order)
        << c.sort.sort_mode << c.sort.sort_stat << c.sort.sort_order;
}

TEST(MemberSort, GrowthIsTakenAfterTheAgeFactor) {
  Json young = member("少", 0, 1.0);
  Json old = member("老", 0, 1.5);
  old["age"] = 65;  // growth no longer counts in full
  std::vector<Json*> list = {&old, &young};
  EXPECT_EQ(names(_filtered_sorted(list, TAB_ALL, {})), (std::vector<std::string>{"少", "老"}));
}

TEST(MemberSort, FollowedTabAndTheDeadAndNonRecords) {
  Json dead = member("亡", 9, 9, true);
  dead["deceased"] = true;
  Json aged = member("寿", 9, 9, true);
  aged["age"] = 80;
  Json text = "not a member";
  Json a = member("甲", 1, 1, true);
  Json b = member("乙", 2, 2, false);
  std::vector<Json*> list = {&dead, &text, &a, &aged, &b};
  EXPECT_EQ(names(_filtered_sorted(list, TAB_ALL, {})), (std::vector<std::string>{"乙", "甲"}));
  EXPECT_EQ(names(_filtered_sorted(list, TAB_FOLLOWED, {})), (std::vector<std::string>{"甲"}));
  // The counts count the list, not the rows: every entry, and every followed record.
  EXPECT_EQ(count_all(list), 5);
  EXPECT_EQ(count_followed(list), 3);
  EXPECT_EQ(count_all({}), 0);
  EXPECT_EQ(count_followed({}), 0);
}

}  // namespace
}  // namespace kh
