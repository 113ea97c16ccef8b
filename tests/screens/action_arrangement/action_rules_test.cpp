// The rules of the action screen as plain functions: identity, the stored action record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "screens/action_arrangement/action_rules.hpp"

namespace kh::action_arrangement {
namespace {

TEST(ActionRules, SamePersonNeedsIdGenderAndGivenName) {
  const Json a = {{"person_id", 3}, {"gender", "female"}, {"given_name", "云"}};
  Json fractional = a;
  // An id of 3.7 still matches 3 below, so the fraction is dropped before the ids are compared;
  // rounding would give 4 and a different person.
  fractional["person_id"] = 3.7;
  Json other_gender = a;
  other_gender["gender"] = "male";
  Json other_name = a;
  other_name["given_name"] = "舟";
  EXPECT_TRUE(_same_person(&a, &a));
  EXPECT_TRUE(_same_person(&a, &fractional));
  EXPECT_FALSE(_same_person(&a, &other_gender));
  EXPECT_FALSE(_same_person(&a, &other_name));
  EXPECT_FALSE(_same_person(&a, nullptr));
  // Two records without id, gender or name never match, even when both pointers lead to the same
  // object.
  const Json empty = Json::object();
  EXPECT_FALSE(_same_person(&empty, &empty));
}

TEST(ActionRules, ActionRecordsHoldExactlyTheirKeys) {
  const Json skill = {{"id", "force_basic_slash"}, {"display_name", "基础斩"}};
  // The second argument is a zero-based stat index: 2 gives 体 here and 3 gives 心 below. 学艺 and 历练
  // get an index and a skill too, and each keeps just the keys its record needs.
  EXPECT_EQ(_action_record(CULTIVATE, 2, skill), (Json{{"type", "修炼"}, {"years_left", 1}, {"stat", "体"}}));
  EXPECT_EQ(_action_record(STUDY, 2, skill),
            (Json{{"type", "学艺"}, {"years_left", 2}, {"skill_id", "force_basic_slash"}}));
  EXPECT_EQ(_action_record(EXPEDITION, 2, skill), (Json{{"type", "历练"}, {"years_left", 3}}));
  EXPECT_EQ(_option_text(CULTIVATE, 3, skill), "心");
  EXPECT_EQ(_option_text(STUDY, 0, skill), "基础斩");
  EXPECT_EQ(_option_text(EXPEDITION, 0, skill), "");
}

TEST(ActionRules, SkillCountCountsOnlyEntriesWithAnId) {
  // Of the five entries the empty id and the bare 5 drop out. The repeated "a" counts twice, so
  // the result is 3 and not the 2 distinct ids.
  const Json person = {{"skills", {{{"id", "a"}}, {{"id", ""}}, 5, {{"id", "a"}}, {{"id", "b"}}}}};
  EXPECT_EQ(_skill_count(person), 3);
  EXPECT_EQ(_skill_count(Json::object()), 0);
}

}  // namespace
}  // namespace kh::action_arrangement
