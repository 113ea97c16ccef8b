/*
 * Checks the rules for clan members, singly and as a list: who is living, how stats grow and when
 * death comes, which names and portraits are taken, and who is credited with a won battle. The
 * look-ups return pointers into the caller's own array, so a change made through them lands in the
 * save. Lists may hold entries that are no records, and these are passed over. The two pickers
 * draw from a scripted RecordingRng, whose call log shows how many draws were made and from how
 * many choices.
 */
#include "rules/clan_people.hpp"

#include <gtest/gtest.h>

#include "rules/people_fixture.hpp"

using kh::ClanPeople;
using kh::Json;
using kh::testing::person;

TEST(ClanPeople, LivingTest) {
  struct Case {
    const char* name;
    Json record;
    bool living;
  };
  // The limit is exactly 80, so 79.9 still lives. An empty record stands for nobody, whereas one
  // that has an id and lacks an age is read as 16.
  const Case cases[] = {
      {"empty record", Json::object(), false},
      {"age 79", {{"age", 79}}, true},
      {"age 80", {{"age", 80}}, false},
      {"age 79.9 from a file", {{"age", 79.9}}, true},
      {"deceased while young", {{"age", 30}, {"deceased", true}}, false},
      {"no age counts as 16", {{"person_id", 3}}, true},
      {"not a record", Json("x"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ClanPeople::is_living(c.record), c.living) << c.name;
}

TEST(ClanPeople, LivingMembersAreTheRecordsThemselves) {
  Json members = {person(1, "male"), 7, person(2, "female", 80), person(3, "male")};
  std::vector<Json*> living = ClanPeople::living_members(members);
  ASSERT_EQ(living.size(), 2u);
  (*living[1])["followed"] = true;
  // living[1] is members[3], as the 7 and the member of 80 are skipped. The write shows in the
  // array, so no copy was made; such pointers hold until the array is resized.
  EXPECT_TRUE(members[3]["followed"]);
}

TEST(ClanPeople, GrowthAndDeathByAge) {
  // The factor changes at 30 and at 50: stats grow up to 29, stand still up to 49 and shrink from
  // 50 on.
  const std::pair<int, int> factors[] = {{16, 1}, {29, 1}, {30, 0}, {49, 0}, {50, -1}, {90, -1}};
  for (auto [age, factor] : factors) EXPECT_EQ(ClanPeople::growth_factor(age), factor) << age;

  Json p = person(1, "male", 50);
  p["growth"] = {{"力", 1.2}, {"dex", 0.5}};
  Json g = ClanPeople::effective_growth(p);
  EXPECT_DOUBLE_EQ(g["力"].get<double>(), -1.2);
  EXPECT_DOUBLE_EQ(g["技"].get<double>(), -0.5);  // older key read in its place
  p["age"] = 35;
  g = ClanPeople::effective_growth(p);
  // All four stats must be there, also 体 and 心, for which the record gives no growth.
  for (const char* stat : {"力", "技", "体", "心"}) {
    EXPECT_EQ(g[stat].get<double>(), 0.0);
    // -0.0 compares equal to 0.0, so the line above cannot tell them apart and the sign bit is
    // tested by itself.
    EXPECT_FALSE(std::signbit(g[stat].get<double>())) << "no -0.0 to show as -0.0";
  }

  // From 70 to 80 the chance is 1 / (81 - age): 81 - 75 = 6 gives 1/6, and 81 - 79 = 2 gives 0.5.
  // Past 80 it stays at 1, where the formula would turn negative.
  const std::pair<int, double> chances[] = {
      {69, 0.0}, {70, 1.0 / 11}, {75, 1.0 / 6}, {79, 0.5}, {80, 1.0}, {120, 1.0}};
  for (auto [age, chance] : chances) EXPECT_DOUBLE_EQ(ClanPeople::death_chance_at(age), chance);
}

TEST(ClanPeople, NamesAndKeys) {
  Json p = {{"person_id", 12.0}, {"gender", "male"}, {"given_name", "远"}};
  EXPECT_EQ(ClanPeople::portrait_key(p), "12-male");
  // A missing id reads as 0 and a missing gender as empty text, so a key is formed even for an
  // empty record.
  EXPECT_EQ(ClanPeople::portrait_key(Json::object()), "0-");
  EXPECT_EQ(ClanPeople::full_name(p, "顾"), "顾远");
  // A blank surname counts as a missing one, and the clan's steps in.
  p["surname"] = "";
  EXPECT_EQ(ClanPeople::full_name(p, "林"), "林远");
  p["surname"] = "欧阳";
  EXPECT_EQ(ClanPeople::full_name(p, "林"), "欧阳远");

  Json dead = person(4, "female");
  dead["deceased"] = true;
  dead["given_name"] = "清";
  Json members = {person(1, "male"), dead, Json{{"person_id", 0}, {"gender", "male"}}, "x"};
  Json names = ClanPeople::used_names(members, "顾");
  EXPECT_TRUE(names.contains("顾云"));
  EXPECT_TRUE(names.contains("顾清")) << "the dead keep their names";
  EXPECT_TRUE(names.contains("顾")) << "a surname alone is still a name";
  Json portraits = ClanPeople::used_living_portraits(members);
  EXPECT_EQ(portraits, (Json{{"1-male", true}})) << "dead and id-less members free their portrait";
}

TEST(ClanPeople, NormalizePersonUsesGlyphKeys) {
  Json p = {{"stats", {{"str", 3}, {"dex", 4}}}, {"growth", 5}};
  ClanPeople::normalize_person(p);
  // str and dex move under their glyphs, and the stats the record lacks are filled with 0.0.
  EXPECT_EQ(p["stats"], (Json{{"力", 3.0}, {"技", 4.0}, {"体", 0.0}, {"心", 0.0}}));
  EXPECT_EQ(p["growth"], 5) << "a growth that is not a map is left alone";
  Json empty = Json::object();
  // An empty record stays empty: no zeroed stats are added to it.
  EXPECT_EQ(ClanPeople::normalize_person(empty), Json::object());
}

TEST(ClanPeople, FindLivingBySlot) {
  Json dead = person(7, "female");
  dead["deceased"] = true;
  Json members = {dead, person(7, "male"), person(8, "female")};
  // The female with id 7 is dead, and the living male with the same id is no substitute once a
  // gender is asked for.
  EXPECT_EQ(ClanPeople::find_living(members, 7, "female"), nullptr);
  Json* any = ClanPeople::find_living(members, 7);
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(any, &members[1]);
  EXPECT_EQ(ClanPeople::find_living(members, 8, "female"), &members[2]);
  EXPECT_EQ(ClanPeople::find_living(members, 9), nullptr);
}

TEST(ClanPeople, VictoryAddsOneBattlePerLivingFighter) {
  Json veteran = person(2, "female");
  veteran["fight_count"] = 2;
  Json fallen = person(3, "male", 85);
  Json members = {person(1, "male"), veteran, fallen};
  Json fighters = {Json{{"person_id", 1}, {"gender", "male"}},
                   Json{{"person_id", 1.0}, {"gender", "male"}},
                   Json{{"person_id", 2}, {"gender", "female"}},
                   Json{{"person_id", 3}, {"gender", "male"}},
                   Json{{"person_id", 0}, {"gender", "male"}},
                   "not a fighter"};
  ClanPeople::record_victory_battles(members, fighters);
  EXPECT_EQ(members[0]["battles"], 1) << "the same person twice counts once";
  // Without a battles key the count starts from fight_count: 2 + 1 = 3.
  EXPECT_EQ(members[1]["battles"], 3);
  EXPECT_EQ(members[1]["fight_count"], 2);
  // Member 3 is named among the fighters but is 85 and so not living, hence no credit.
  EXPECT_FALSE(members[2].contains("battles"));

  members[0]["battles"] = 1e300;  // an edited save must not overflow
  ClanPeople::record_victory_battles(members, fighters);
  // 1e300 lies far beyond INT64_MAX, where a plain cast is undefined. A positive count shows that
  // neither the conversion nor the added battle wrapped round.
  EXPECT_GT(members[0]["battles"].get<int64_t>(), 0);
}

TEST(ClanPeople, GivenNamePicker) {
  using kh::testing::RecordingRng;
  // script is the index the scripted draw returns; choices is the size of the list it must draw
  // from.
  struct Case {
    const char* surname;
    int64_t script;
    const char* expect;
    int64_t choices;
  };
  // Two-character names come first, then the one-character names.
  const Case cases[] = {
      {"顾", 0, "怀安", 49}, {"欧阳", 21, "澈宁", 49}, {"顾", 22, "云", 49},
      {"司马相", 0, "云", 27}, {"司马相", 26, "平", 27},
  };
  // 49 choices are 22 names of two characters and 27 of one, so index 21 is the last pair and 22
  // the first single. A surname of three characters leaves room for one more, hence the 27 singles
  // alone.
  for (const Case& c : cases) {
    RecordingRng rng({}, {c.script});
    EXPECT_EQ(ClanPeople::pick_given_name(rng, c.surname, Json::object()), c.expect) << c.surname;
    EXPECT_EQ(rng.calls, std::vector<std::string>{"index " + std::to_string(c.choices)});
  }

  Json used = Json::object();
  for (auto name : ClanPeople::GIVEN_2) used["顾" + std::string(name)] = true;
  for (auto name : ClanPeople::GIVEN_1) used["顾" + std::string(name)] = true;
  RecordingRng none({}, {});
  EXPECT_EQ(ClanPeople::pick_given_name(none, "顾", used), "云云");
  EXPECT_TRUE(none.calls.empty()) << "pairs are taken in order, without a draw";

  used["顾云云"] = true;
  used["顾云远"] = true;
  // The second character moves fastest: after 云云 and 云远 comes 云清.
  EXPECT_EQ(ClanPeople::pick_given_name(none, "顾", used), "云清");

  Json used3 = Json::object();
  for (auto name : ClanPeople::GIVEN_1) used3["司马相" + std::string(name)] = true;
  RecordingRng numbered({}, {});
  EXPECT_EQ(ClanPeople::pick_given_name(numbered, "司马相", used3), "云");
  // Pairs do not fit behind three characters either, so after 98 draws the result is 云, although
  // 司马相云 is already in the map.
  EXPECT_EQ(numbered.calls.size(), 98u) << "no numbered name fits a room of one";
}

TEST(ClanPeople, PortraitPicker) {
  using kh::testing::RecordingRng;
  RecordingRng first({}, {0});
  EXPECT_EQ(ClanPeople::pick_portrait(first, Json::object()),
            (ClanPeople::PortraitPick{1, "male"}));
  // 50 ids times two genders make 100 portraits.
  EXPECT_EQ(first.calls, std::vector<std::string>{"index 100"});

  Json used = Json::object();
  for (int id = 1; id <= 50; ++id)
    for (const char* g : {"male", "female"}) used[std::to_string(id) + "-" + g] = true;
  used.erase("37-female");
  RecordingRng last({}, {0});
  // One portrait of the hundred is free, so index 0 of what is left must be 37-female.
  EXPECT_EQ(ClanPeople::pick_portrait(last, used), (ClanPeople::PortraitPick{37, "female"}));

  used["37-female"] = true;
  RecordingRng full({0.49, 0.5}, {12, 50});
  // With every portrait taken the map no longer counts, and id and gender are drawn apart. The
  // scripted number is the id itself here, 12 or 50, and a real below 0.5 means female.
  EXPECT_EQ(ClanPeople::pick_portrait(full, used), (ClanPeople::PortraitPick{12, "female"}));
  EXPECT_EQ(ClanPeople::pick_portrait(full, used), (ClanPeople::PortraitPick{50, "male"}));
  EXPECT_EQ(full.calls, (std::vector<std::string>{"index 50", "real", "index 50", "real"}));
}
