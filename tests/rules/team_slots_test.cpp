// The battle team's slot functions, shared by team selection and the battle screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rules/team_slots.hpp"
#include "rules/people_fixture.hpp"

namespace kh::testing {
namespace {

using namespace team_slots;

// Sets the flag alone and leaves the age as it was, so a test that skips this member does so
// because of the flag.
Json dead(Json p) {
  p["deceased"] = true;
  return p;
}

TEST(TeamSlots, StringIdsKeepNonEmptyTextsInOrder) {
  // nlohmann turns a braced list into an array unless each element is a pair starting with a
  // string; that is why the list of pairs below becomes an object.
  EXPECT_EQ(_string_ids(Json{"a", "", "b"}), (Json{"a", "b"}));
  EXPECT_EQ(_string_ids(Json{"", ""}), Json::array());
  EXPECT_EQ(_string_ids(Json{{"a", 1}}), Json::array());  // an object is not a list
  EXPECT_EQ(_string_ids(Json("a")), Json::array());
  // A number is kept as its text, while null is dropped like an empty string.
  EXPECT_EQ(_string_ids(Json{7, nullptr, "c"}), (Json{"7", "c"}));
}

TEST(TeamSlots, MakeSlotTakesIdentityAndCleansIds) {
  Json p = person(3, "female");
  p["person_id"] = 3.9;  // a number read back from a file
  // The id is cut to a whole number, not rounded: 3.9 gives 3.
  EXPECT_EQ(_make_slot(p, Json{"x", "", "y"}),
            (Json{{"person_id", 3}, {"gender", "female"}, {"skill_ids", {"x", "y"}}}));
  // An empty record and null ids still give a slot with all three keys, so readers need not check
  // for missing ones.
  EXPECT_EQ(_make_slot(Json::object(), nullptr),
            (Json{{"person_id", 0}, {"gender", ""}, {"skill_ids", Json::array()}}));
}

TEST(TeamSlots, MemberFromSlotFindsTheLivingRecordItself) {
  Json members = Json::array({dead(person(1, "male")), person(1, "female"), person(1, "male"),
                              person(2, "male", 80)});
  // Same id and gender, skipping the dead one.
  Json* found = _member_from_slot(members, Json{{"person_id", 1}, {"gender", "male"}});
  ASSERT_NE(found, nullptr);
  // Compares addresses, not contents: the result must point into members, so that a change made
  // through it reaches the record.
  EXPECT_EQ(found, &members[2]);
  // An empty gender takes the first living member of the id.
  EXPECT_EQ(_member_from_slot(members, Json{{"person_id", 1}, {"gender", ""}}), &members[1]);
  // The id 1.7 is cut to 1, and a missing gender acts like an empty one. Index 0 is dead, so index
  // 1 is the first living match.
  EXPECT_EQ(_member_from_slot(members, Json{{"person_id", 1.7}}), &members[1]);
  // Too old to live, unknown, or not a slot at all.
  EXPECT_EQ(_member_from_slot(members, Json{{"person_id", 2}, {"gender", "male"}}), nullptr);
  EXPECT_EQ(_member_from_slot(members, Json{{"person_id", 9}}), nullptr);
  // A text in place of the slot and an object in place of the member list both give null instead
  // of failing.
  EXPECT_EQ(_member_from_slot(members, Json("1")), nullptr);
  EXPECT_EQ(_member_from_slot(Json::object(), Json{{"person_id", 1}}), nullptr);
}

TEST(TeamSlots, PersonSkillIdsResolveThroughTheCatalogue) {
  PeopleResources resources;
  Json p = person(1, "male");
  p["skills"] = Json::array({Json{{"id", "force_basic_slash"}}, Json{{"id", "not_in_catalogue"}},
                             Json::object(), Json{{"id", ""}}, Json{{"id", "tech_borrow_strength"}}});
  // Entries with a missing or empty id are skipped, but an id that the catalogue lacks is kept, in
  // its original position.
  EXPECT_EQ(_person_skill_ids(p), (Json{"force_basic_slash", "not_in_catalogue", "tech_borrow_strength"}));
  EXPECT_EQ(_person_skill_ids(person(2, "male")), Json::array());
  p["skills"] = "force_basic_slash";
  EXPECT_EQ(_person_skill_ids(p), Json::array());
}

TEST(TeamSlots, IsOnTeamMatchesIdAndEmptyOrEqualGender) {
  // The text entry in the middle must be passed over without stopping the search, since the slot
  // for id 6 comes after it.
  const Json slots = Json::array({Json{{"person_id", 4}, {"gender", "male"}}, "not a slot",
                                  Json{{"person_id", 6}, {"gender", ""}}});
  EXPECT_TRUE(_is_on_team(slots, person(4, "male")));
  EXPECT_FALSE(_is_on_team(slots, person(4, "female")));
  // The slot's empty gender matches a person of either gender; a filled one, as for id 4, must be
  // equal.
  EXPECT_TRUE(_is_on_team(slots, person(6, "female")));
  EXPECT_FALSE(_is_on_team(slots, person(5, "male")));
  EXPECT_FALSE(_is_on_team(slots, Json::object()));
  // A record without an id reads as 0, so 0 must not match even a slot that holds 0. Otherwise an
  // empty record would count as being on the team.
  EXPECT_FALSE(_is_on_team(Json::array({Json{{"person_id", 0}}}), Json::object()));
}

TEST(TeamSlots, StoredTeamRoundTrips) {
  Json record = Json::object();
  EXPECT_EQ(battle_team_slots(record), Json::array());
  // A damaged value reads as an empty team, and storing then replaces it as a whole.
  record["battle_team"] = "broken";
  EXPECT_EQ(battle_team_slots(record), Json::array());
  const Json slots = Json::array({_make_slot(person(1, "male"), Json{"a"})});
  store_battle_team(record, slots);
  EXPECT_EQ(record["battle_team"], (Json{{"slots", slots}}));
  EXPECT_EQ(battle_team_slots(record), slots);
}

}  // namespace
}  // namespace kh::testing
