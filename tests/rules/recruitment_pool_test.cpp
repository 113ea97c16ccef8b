/*
 * Checks how a recruitment pool is rolled, read back from a save, emptied by taking people and
 * written to the save again. The saves are built by hand from person records, and a pool comes
 * either from RecruitmentPool::roll or from the "recruitment" record in the save. In a pool,
 * `slots` are the rows as shown and keep their places, while `candidates` are the people still to
 * be had. `selected` counts within the candidates, so it must be mapped to a row whenever someone
 * has been taken.
 */
#include "rules/recruitment_pool.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/rng.hpp"
#include "people_fixture.hpp"
#include "rules/clan_people.hpp"

namespace kh {
namespace {

using testing::person;

// Each key of `extra` replaces the whole value of that key and is not merged into it: a `stats` of
// {"str": 7} leaves none of the four stats that person() gives.
Json named(int id, const std::string& gender, const std::string& given, Json extra = Json::object()) {
  Json p = person(id, gender);
  p["given_name"] = given;
  for (auto& [key, value] : extra.items()) p[key] = value;
  return p;
}

// A null `recruitment` leaves the key out altogether, which stands for a save where nothing was
// ever rolled; the world's year is 4 throughout.
Json save_with(Json members, Json recruitment = Json()) {
  Json save = {{"members", std::move(members)}, {"world", {{"year", 4}}}};
  if (!recruitment.is_null()) save["recruitment"] = std::move(recruitment);
  return save;
}

// Every rule is checked on 300 rolls of three, because a single roll could keep to them by luck.
TEST(RecruitmentRoll, CandidatesKeepEveryInvariantOverManySeeds) {
  // Living members wear 3-male and 7-female; the dead 9-male's portrait is free again, but
  // no name any member bore, dead or alive, may come back.
  const Json members = Json::array({named(3, "male", "云"), named(7, "female", "怀安"),
                                    named(9, "male", "远", {{"deceased", true}}), named(12, "female", "清", {{"age", 85}})});
  const Json save = save_with(members);
  bool dead_face_offered = false;
  // The flag is gathered over all seeds, as one roll need not offer a freed portrait. 12-female
  // counts as freed too: she has no deceased mark, but is 85.
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SeededRng rng(seed);
    const RecruitmentPool::Pool pool = RecruitmentPool::roll(rng, save, "顾");
    ASSERT_EQ(pool.candidates.size(), 3u);
    // Nobody has been recruited from a fresh roll, so rows and candidates are the same list and
    // the middle of the three is selected.
    EXPECT_EQ(pool.slots, pool.candidates);
    EXPECT_EQ(pool.selected, 1);
    std::set<std::string> faces, names;
    for (const Json& c : pool.candidates) {
      // Nine keys, as many as person() makes: a key added to a candidate or lost from it fails
      // here.
      EXPECT_EQ(c.size(), 9u) << c.dump();
      EXPECT_EQ(c["age"], 16);
      EXPECT_EQ(c["skills"], Json::array());
      EXPECT_EQ(c["action"], "可行动");
      EXPECT_EQ(c["surname"], "顾");
      const std::string face = ClanPeople::portrait_key(c);
      EXPECT_NE(face, "3-male");
      EXPECT_NE(face, "7-female");
      dead_face_offered |= face == "9-male" || face == "12-female";
      const std::string name = ClanPeople::full_name(c);
      for (const char* used : {"顾云", "顾怀安", "顾远", "顾清"}) EXPECT_NE(name, used);
      // insert() reports false for a value already in the set, so two candidates of one roll may
      // share neither a portrait nor a full name.
      EXPECT_TRUE(faces.insert(face).second) << face;
      EXPECT_TRUE(names.insert(name).second) << name;
      for (const std::string glyph : {"力", "技", "体", "心"}) {
        ASSERT_TRUE(c["stats"][glyph].is_number_integer());
        EXPECT_GE(c["stats"][glyph].get<int>(), 3);
        EXPECT_LE(c["stats"][glyph].get<int>(), 8);
        const double g = c["growth"][glyph].get<double>();
        EXPECT_GE(g, 0.5 - 1e-9);
        EXPECT_LE(g, 1.8 + 1e-9);
        // Growth comes in steps of a tenth: 1.3 gives 13 and passes, 1.25 would give 12.5 and
        // fail. The small tolerances here and above allow for tenths that a double cannot hold
        // exactly.
        EXPECT_NEAR(g * 10, std::round(g * 10), 1e-6) << g;
      }
    }
  }
  EXPECT_TRUE(dead_face_offered);
}

TEST(RecruitmentRoll, AllPortraitsWornGivesNoCandidateWithinTheAttemptLimit) {
  Json members = Json::array();
  // Fifty ids in both genders make 100 members of age 20, so each portrait that can be drawn is
  // worn. The names carry id and gender to keep them apart.
  for (int id = 1; id <= 50; ++id)
    for (const char* g : {"male", "female"}) members.push_back(named(id, g, "云" + std::to_string(id) + g));
  SeededRng seeded(5);
  CountingRng rng(seeded);
  const RecruitmentPool::Pool pool = RecruitmentPool::roll(rng, save_with(members), "顾");
  EXPECT_TRUE(pool.candidates.empty());
  EXPECT_EQ(pool.selected, 0);
  // Each dropped attempt draws a portrait (an id and a gender) and nothing more.
  EXPECT_EQ(rng.draws(), 2 * RecruitmentPool::ROLL_ATTEMPTS);
}

// A selection of 1, right for three candidates, would point past the end here, so it has to come
// down to 0.
TEST(RecruitmentRoll, APoolOfOneSelectsItsOnlyCandidate) {
  SeededRng rng(2);
  const RecruitmentPool::Pool pool = RecruitmentPool::roll(rng, save_with(Json::array()), "顾", 1);
  ASSERT_EQ(pool.candidates.size(), 1u);
  EXPECT_EQ(pool.selected, 0);
  EXPECT_EQ(RecruitmentPool::_selected_slot_index(pool), 0);
}

TEST(RecruitmentReadBack, NormalisesSlotsSkipsJunkAndLeavesRecruitedRowsEmpty) {
  const Json stored_a = named(4, "female", "禾", {{"stats", {{"str", 7}}}, {"note", "kept"}});
  const Json stored_b = {{"person_id", 6}};
  const Json stored_c = named(8, "male", "川");
  // Only candidates: they stand in for the slots. 8-male has joined the clan since.
  const Json save = save_with(Json::array({named(8, "male", "川")}),
                              {{"year", 4},
                               {"selected", 2},
                               {"candidates", Json::array({stored_a, 5, Json::object(), stored_b, stored_c, stored_a})}});
  // The 5 and the empty object are passed over without using up a row, so stored_a, stored_b and
  // stored_c fill the three rows and the repeated stored_a makes no fourth.
  const RecruitmentPool::Pool pool = RecruitmentPool::read_back(save, "顾");
  ASSERT_EQ(pool.slots.size(), 3u);
  // The old key "str" is read as 力. Stats that are present but incomplete are filled with 0,
  // whereas stored_b, which has no stats at all, gets 5.
  EXPECT_EQ(pool.slots[0]["stats"], (Json{{"力", 7}, {"技", 0}, {"体", 0}, {"心", 0}}));
  EXPECT_EQ(pool.slots[0]["note"], "kept");
  EXPECT_EQ(pool.slots[1]["given_name"], "怀安");
  EXPECT_EQ(pool.slots[1]["gender"], "male");
  EXPECT_EQ(pool.slots[1]["surname"], "顾");
  EXPECT_EQ(pool.slots[1]["stats"]["心"], 5);
  EXPECT_EQ(pool.slots[1]["growth"]["力"], 1.0);
  ASSERT_EQ(pool.candidates.size(), 2u);
  EXPECT_EQ(pool.selected, 1);  // 2 clamped to the last candidate
  EXPECT_EQ(RecruitmentPool::_candidate_index_for_slot(pool, 0), 0);
  EXPECT_EQ(RecruitmentPool::_candidate_index_for_slot(pool, 1), 1);
  // 8-male keeps row 2, but nobody can be chosen there, which is why only two candidates remain.
  EXPECT_EQ(RecruitmentPool::_candidate_index_for_slot(pool, 2), std::nullopt);
}

TEST(RecruitmentReadBack, StoredSelectionIsClampedIntoTheCandidates) {
  const Json three = Json::array({named(1, "male", "云"), named(2, "male", "远"), named(3, "male", "清")});
  struct Case {
    Json selected;
    int expected;
  };
  // No stored value, or one that is no number such as "2", gives 1; 1.9 loses its fraction. 1e300
  // fits in no int, so it has to be limited before it is converted.
  for (const Case& c : {Case{Json(), 1}, Case{-4, 0}, Case{9, 2}, Case{1.9, 1}, Case{"2", 1}, Case{1e300, 2}}) {
    Json record = {{"year", 4}, {"slots", three}};
    if (!c.selected.is_null()) record["selected"] = c.selected;
    EXPECT_EQ(RecruitmentPool::read_back(save_with(Json::array(), record), "顾").selected, c.expected)
        << c.selected.dump();
  }
  // Everyone recruited: three empty rows and nothing selected.
  const RecruitmentPool::Pool none = RecruitmentPool::read_back(
      save_with(three, {{"year", 4}, {"selected", 1}, {"slots", three}}), "顾");
  EXPECT_TRUE(none.candidates.empty());
  EXPECT_EQ(none.selected, 0);
  EXPECT_EQ(RecruitmentPool::_selected_slot_index(none), -1);
}

TEST(RecruitmentPool, TakingTheSelectedMovesTheSelectionDownThenUp) {
  RecruitmentPool::Pool pool;
  pool.candidates = Json::array({named(1, "male", "云"), named(2, "male", "远"), named(3, "male", "清")});
  pool.slots = pool.candidates;
  pool.selected = 1;
  // Taking person 2 leaves persons 1 and 3, so the unchanged index 1 now means person 3.
  EXPECT_EQ((*RecruitmentPool::take_selected(pool))["person_id"], 2);
  EXPECT_EQ(pool.selected, 1);  // the bottom candidate
  // Rows do not close up: person 3 is candidate 1 but still stands in row 2, and row 1 stays
  // without anyone.
  EXPECT_EQ(RecruitmentPool::_selected_slot_index(pool), 2);
  EXPECT_EQ(RecruitmentPool::_candidate_index_for_slot(pool, 1), std::nullopt);
  EXPECT_EQ((*RecruitmentPool::take_selected(pool))["person_id"], 3);
  EXPECT_EQ(pool.selected, 0);  // the last was taken: the one above
  EXPECT_TRUE(RecruitmentPool::take_selected(pool).has_value());
  EXPECT_FALSE(RecruitmentPool::take_selected(pool).has_value());
}

TEST(RecruitmentPool, PersistingWritesTheWholeRecordButNeverIntoAnEmptySave) {
  RecruitmentPool::Pool pool;
  pool.candidates = Json::array({named(1, "male", "云")});
  pool.slots = Json::array({Json::object(), named(1, "male", "云"), Json::object()});
  Json empty = Json::object();
  RecruitmentPool::_persist_pool(empty, pool, 3);
  EXPECT_TRUE(empty.empty());

  Json save = save_with(Json::array(), {{"year", 2}, {"extra", true}});
  RecruitmentPool::_persist_pool(save, pool, 4);
  // The record is replaced, not merged: "extra" is gone and the year is the one passed in.
  // `selected` was not set on this pool, so the 0 is its initial value.
  EXPECT_EQ(save["recruitment"], (Json{{"year", 4}, {"candidates", pool.candidates}, {"slots", pool.slots}, {"selected", 0}}));
  EXPECT_TRUE(RecruitmentPool::holds_year(save, 4));
  // -1 means that the save holds no recruitment record.
  EXPECT_EQ(RecruitmentPool::stored_year(Json::object()), -1);
}

}  // namespace
}  // namespace kh
