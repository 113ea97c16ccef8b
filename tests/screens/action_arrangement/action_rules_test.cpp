// The rules of the action screen as plain functions: who may be sent, identity, the stored
// action record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "screens/action_arrangement/action_rules.hpp"

namespace kh::action_arrangement {
namespace {

Json member(Json action) {
  Json person = {{"person_id", 3}, {"gender", "female"}, {"given_name", "云"}, {"age", 20}};
  if (!action.is_discarded()) person["action"] = std::move(action);
  return person;
}

TEST(ActionRules, FreeToActTable) {
  struct Case {
    Json action;
    bool free;
  };
  const Case cases[] = {
      {Json(Json::value_t::discarded), true},  // no action key
      {"", true},
      {"可行动", true},
      {Json::object(), true},
      {{{"type", ""}}, true},
      {{{"type", "idle"}}, true},
      {{{"type", "可行动"}}, true},
      {{{"type", "修炼"}, {"years_left", 1}}, false},
      {{{"type", "历练"}, {"years_left", 3}}, false},
      {"寿终", false},
      {"idle", false},  // the plain text is busy; only a record of type idle is free
      {7, false},
      {nullptr, true},
  };
  for (const Case& c : cases) EXPECT_EQ(_can_act(member(c.action)), c.free) << c.action.dump();

  Json dead = member("可行动");
  dead["deceased"] = true;
  Json old = member("可行动");
  old["age"] = 80;
  Json nearly = member("可行动");
  nearly["age"] = 79.9;
  EXPECT_FALSE(_can_act(dead));
  EXPECT_FALSE(_can_act(old));
  EXPECT_TRUE(_can_act(nearly));
  EXPECT_FALSE(_can_act(Json::object()));
  EXPECT_FALSE(_can_act(Json("someone")));
}

TEST(ActionRules, SamePersonNeedsIdGenderAndGivenName) {
  const Json a = {{"person_id", 3}, {"gender", "female"}, {"given_name", "云"}};
  Json fractional = a;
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
  const Json empty = Json::object();
  EXPECT_FALSE(_same_person(&empty, &empty));
}

TEST(ActionRules, ActionRecordsHoldExactlyTheirKeys) {
  const Json skill = {{"id", "force_basic_slash"}, {"display_name", "基础斩"}};
  EXPECT_EQ(_action_record(CULTIVATE, 2, skill), (Json{{"type", "修炼"}, {"years_left", 1}, {"stat", "体"}}));
  EXPECT_EQ(_action_record(STUDY, 2, skill),
            (Json{{"type", "学艺"}, {"years_left", 2}, {"skill_id", "force_basic_slash"}}));
  EXPECT_EQ(_action_record(EXPEDITION, 2, skill), (Json{{"type", "历练"}, {"years_left", 3}}));
  EXPECT_EQ(_option_text(CULTIVATE, 3, skill), "心");
  EXPECT_EQ(_option_text(STUDY, 0, skill), "基础斩");
  EXPECT_EQ(_option_text(EXPEDITION, 0, skill), "");
}

TEST(ActionRules, SeasonOfPointsLeft) {
  EXPECT_EQ(_season_for_points(5), "春");
  EXPECT_EQ(_season_for_points(3), "春");
  EXPECT_EQ(_season_for_points(2), "夏");
  EXPECT_EQ(_season_for_points(1), "秋");
  EXPECT_EQ(_season_for_points(0), "冬");
  EXPECT_EQ(_season_for_points(-4), "冬");
}

TEST(ActionRules, SkillCountCountsOnlyEntriesWithAnId) {
  const Json person = {{"skills", {{{"id", "a"}}, {{"id", ""}}, 5, {{"id", "a"}}, {{"id", "b"}}}}};
  EXPECT_EQ(_skill_count(person), 3);
  EXPECT_EQ(_skill_count(Json::object()), 0);
}

}  // namespace
}  // namespace kh::action_arrangement
