/*
 * Checks the step into a new year and the reading of the old year's log. enter_next_year changes a
 * save in place, _find_person picks the member an event belongs to, and hydrated_log returns
 * events completed with person, skill and headline. An event stores only an id and a gender, which
 * several members can share over the years, so many cases concern choosing the right bearer.
 */
#include "rules/year_turn.hpp"

#include <gtest/gtest.h>

#include "people_fixture.hpp"

namespace kh {
namespace {

using testing::person;

// The extra keys are written last, so they can replace a default such as the headline as well as
// add a new key.
Json event(std::string kind, int id, std::string gender, Json extra = Json::object()) {
  Json e = {{"kind", std::move(kind)}, {"person_id", id}, {"gender", std::move(gender)},
            {"headline", "顾云·完成修炼"}, {"detail", "力 +1，现为 6。"}, {"skill_id", ""}};
  for (auto& [key, value] : extra.items()) e[key] = value;
  return e;
}

TEST(YearAdvance, WritesExactlyTheNextYearsKeys) {
  Json save = {{"world",
                {{"year", 9}, {"season", "冬"}, {"action_points", 0}, {"settled_year", 9}, {"decade_cleared", 0},
                 {"year_log", {{"person_events", Json::array()}}}, {"gatehouse_seen_year", 9}}},
               {"recruitment", {{"year", 9}, {"slots", Json::array({person(1, "male")})}, {"selected", 2}}},
               {"members", Json::array({person(1, "male")})}};
  // Starting from a copy of the save means that a change to any key not listed below, such as
  // settled_year or the log, makes the comparison fail.
  Json expected = save;
  expected["world"]["year"] = 10;
  expected["world"]["season"] = "春";
  expected["world"]["action_points"] = 3;  // no maximum stored: three
  expected["meta"] = {{"year", 10}, {"season", "春"}};
  // The old slots are gone and the selection is back to 0, but the recruitment year stays at 9.
  expected["recruitment"] = {{"year", 9}, {"selected", 0}, {"candidates", Json::array()}};
  ASSERT_TRUE(YearTurn::enter_next_year(save, 9));
  EXPECT_EQ(save, expected);

  Json tall = {{"world", {{"year", 4}, {"action_points_max", 5.7}}}};
  YearTurn::enter_next_year(tall, 4);
  // A stored maximum of 5.7 is cut to 5, not rounded to 6.
  EXPECT_EQ(tall["world"]["action_points"], 5);
}

TEST(YearAdvance, AnEmptyRecordStaysEmpty) {
  Json empty = Json::object();
  // The result false goes with a record left untouched: no world or meta section is created.
  EXPECT_FALSE(YearTurn::enter_next_year(empty, 1));
  EXPECT_TRUE(empty.empty());
}

TEST(EventPerson, BothIdAndGenderMustMatch) {
  Json male = person(5, "male");
  male["given_name"] = "远";
  Json female = person(5, "female");
  female["given_name"] = "禾";
  const Json members = Json::array({male, female});
  EXPECT_EQ((*YearTurn::_find_person(members, event("修炼", 5, "female"), 3))["given_name"], "禾");
  EXPECT_EQ((*YearTurn::_find_person(members, event("修炼", 5, "male"), 3))["given_name"], "远");
  // An empty gender matches nobody here, unlike the empty gender of a team slot.
  EXPECT_EQ(YearTurn::_find_person(members, event("修炼", 5, ""), 3), nullptr);
  EXPECT_EQ(YearTurn::_find_person(members, event("修炼", 6, "male"), 3), nullptr);
}

TEST(EventPerson, APortraitThatCameBackFindsTheRightBearer) {
  // 7-male died in year 2; a recruit with his portrait joined later and died this year, 5.
  Json long_dead = person(7, "male", 82);
  long_dead.update({{"given_name", "旧"}, {"deceased", true}, {"death_year", 2}});
  Json died_now = person(7, "male", 80);
  died_now.update({{"given_name", "今"}, {"deceased", true}, {"death_year", 5}});
  Json living = person(7, "male", 30);
  living["given_name"] = "生";
  // A death event prefers the bearer whose death_year equals the year passed in, 5, over the one
  // who died in year 2, although that one comes first in the list.
  EXPECT_EQ((*YearTurn::_find_person(Json::array({long_dead, died_now, living}), event("寿终", 7, "male"), 5))["given_name"],
            "今");
  // Any other kind of event prefers the living bearer, who is last in this list.
  EXPECT_EQ((*YearTurn::_find_person(Json::array({long_dead, died_now, living}), event("修炼", 7, "male"), 5))["given_name"],
            "生");
  // No preferred one: the first match.
  EXPECT_EQ((*YearTurn::_find_person(Json::array({long_dead, living}), event("寿终", 7, "male"), 5))["given_name"], "旧");
}

TEST(EventHydration, AddsPersonSkillAndANameForAnEmptyHeadline) {
  testing::PeopleResources resources;
  Json member = person(3, "female");
  // With no surname of his or her own, the member is shown under the clan surname passed to
  // hydrated_log: 林 and 青禾 give 林青禾.
  member["surname"] = "";
  member["given_name"] = "青禾";
  const Json save = {
      {"world",
       {{"settled_year", 4},
        {"year_log",
         {{"person_events", Json::array({event("学艺", 3, "female", {{"headline", ""}, {"skill_id", "force_basic_slash"}}),
                                         "junk", event("领悟", 9, "male", {{"headline", ""}, {"skill_id", "no_such"}})})},
          {"death_events", Json::array({event("寿终", 3, "female", {{"age", 80}})})}}}}},
      {"members", Json::array({member})}};
  const YearTurn::Events log = YearTurn::hydrated_log(save, "林");
  // Three entries were stored; the text "junk" is dropped, so the event of the unknown person
  // moves up to index 1.
  ASSERT_EQ(log.person_events.size(), 2u);
  const Json& studied = log.person_events[0];
  EXPECT_EQ(studied["headline"], "林青禾");
  EXPECT_EQ(studied["person"]["given_name"], "青禾");
  EXPECT_EQ(studied["skill"]["display_name"], "开山式");
  const Json& unknown = log.person_events[1];
  EXPECT_EQ(unknown["person"], Json::object());
  EXPECT_EQ(unknown["headline"], "林");  // no person and no headline: the clan surname alone
  // An id that the catalogue lacks still gives a skill object with that id and an empty icon,
  // whereas an empty skill_id gives an empty object.
  EXPECT_EQ(unknown["skill"]["id"], "no_such");
  EXPECT_EQ(unknown["skill"]["icon"], "");
  ASSERT_EQ(log.death_events.size(), 1u);
  EXPECT_EQ(log.death_events[0]["skill"], Json::object());
  // A headline that is already filled in is kept, even though the member could be found and named.
  EXPECT_EQ(log.death_events[0]["headline"], "顾云·完成修炼");
  EXPECT_TRUE(YearTurn::hydrated_log(Json::object(), "林").person_events.empty());
}

}  // namespace
}  // namespace kh
