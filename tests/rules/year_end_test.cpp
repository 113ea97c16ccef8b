/*
 * Runs year-end settlement on small JSON records with scripted random numbers, then compares the
 * changed record, the year's log and the list of draws. Most tests build members with person(),
 * wrap them with record() and pass them to settle(), which returns the draws in order. The script
 * is consumed by position, so a pass that draws once more or once less shifts the numbers for the
 * passes after it. Expeditions draw first, then insights, then deaths. Members given three known
 * skills stay out of the insight draws, which keeps the scripts short.
 */
#include "rules/year_end.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "core/json_read.hpp"
#include "rules/people_fixture.hpp"

using kh::Json;
using kh::YearEnd;
using kh::testing::person;
using kh::testing::RecordingRng;
using kh::testing::skill_refs;

namespace {

// The helpers are static and work only on the record they are given; the one member is the
// resources object, which GoogleTest builds anew for each test.
class YearEndTest : public ::testing::Test {
 protected:
  kh::testing::PeopleResources resources;

  // World year 3 is the value that settled_year and death_year are later compared with. A braced
  // list of members arrives here as a JSON array.
  static Json record(Json members) {
    return Json{{"clan", {{"surname", "顾"}}},
                {"world", {{"year", 3}}},
                {"members", std::move(members)},
                {"skill_library", Json::array()}};
  }
  // Settles with a script that must be used up exactly.
  static std::vector<std::string> settle(Json& data, std::vector<double> reals,
                                         std::vector<int64_t> wholes = {}) {
    RecordingRng rng(std::move(reals), std::move(wholes));
    YearEnd::ensure_settled(data, &rng);
    // This fails only when the script runs out; values left over pass, which
    // InsightByNumberOfSkillsKnown uses when it hands an index to cases that draw none. Comparing
    // the returned calls is what fixes the exact number of draws. EXPECT is needed here because a
    // fatal ASSERT works only in functions returning void.
    EXPECT_FALSE(rng.overran()) << "the settlement drew more than the script holds";
    return rng.calls;
  }
  // Call this and deaths() only after a settlement has written the log: the const operator[] of
  // nlohmann does not create a missing key and requires it to exist.
  static const Json& events(const Json& data) { return data["world"]["year_log"]["person_events"]; }
  static const Json& deaths(const Json& data) { return data["world"]["year_log"]["death_events"]; }
};

// A member whose insight pool is empty: every catalogue skill is known or out of reach.
Json without_insight(Json p) {
  // Three known skills rule out an insight draw whatever the stats are, so tests may change stats
  // freely without adding numbers to the script.
  p["skills"] = skill_refs({"force_basic_slash", "body_mountain_shake", "tech_borrow_strength"});
  return p;
}

TEST_F(YearEndTest, SecondSettlementOfAYearChangesNothingAndDrawsNothing) {
  Json data = record({without_insight(person(1, "male", 75))});
  // The member turns 76, which takes one death draw with a chance of 1/5; 0.9 lets him live.
  settle(data, {0.9});
  EXPECT_EQ(data["world"]["settled_year"], 3);
  Json once = data;
  // With settled_year equal to the year, the second call must stop before any draw; an empty
  // script would be overrun by the first one.
  EXPECT_TRUE(settle(data, {}).empty());
  EXPECT_EQ(data, once);

  Json empty = Json::object();
  // An empty record must not gain a world, a log or any other key.
  YearEnd::ensure_settled(empty);
  EXPECT_EQ(empty, Json::object());
}

TEST_F(YearEndTest, GrowthAndAgeingByAgeBand) {
  struct Case {
    int age;
    Json stats;
    Json growth;
    Json expect;
  };
  // Growth is added at 16, 20 and 29, has no effect at 35 and is subtracted at 50. At 29, 心 is
  // missing from the stats and starts from 0, giving 0.3. At 50, 技 goes from 3 to 2.6, while 力
  // would reach 0.5 - 1.2 = -0.7 and stops at 0.
  const Case cases[] = {
      {16, {{"力", 5}, {"技", 5}, {"体", 5}, {"心", 5}},
       {{"力", 1.0}, {"技", 1.0}, {"体", 1.0}, {"心", 1.0}},
       {{"力", 6.0}, {"技", 6.0}, {"体", 6.0}, {"心", 6.0}}},
      {29, {{"力", 7.2}}, {{"力", 0.9}, {"心", 0.3}}, {{"力", 8.1}, {"心", 0.3}}},
      {35, {{"力", 7}}, {{"力", 1.5}}, {{"力", 7}}},
      {50, {{"力", 0.5}, {"技", 3}}, {{"力", 1.2}, {"技", 0.4}}, {{"力", 0.0}, {"技", 2.6}}},
      // An older English key keeps its place.
      {20, {{"str", 4}}, {{"str", 0.5}}, {{"str", 4.5}}},
  };
  for (const Case& c : cases) {
    Json p = without_insight(person(1, "male", c.age));
    p["stats"] = c.stats;
    p["growth"] = c.growth;
    Json data = record({p});
    settle(data, {});
    // Compares the whole object, so a stat that was in neither table must not appear. Whole and
    // real numbers of equal value compare as equal in nlohmann.
    EXPECT_EQ(data["members"][0]["stats"], c.expect) << "age " << c.age;
    EXPECT_EQ(data["members"][0]["age"], c.age + 1);
  }
}

// Every stat must survive the save file, which holds an infinity as null and reads it back as 0.
TEST_F(YearEndTest, HugeStatsAndGrowthStayFiniteThroughTheFile) {
  const double largest = std::numeric_limits<double>::max();
  const double inf = std::numeric_limits<double>::infinity();
  Json p = without_insight(person(1, "male", 16));
  // 力 is 0 + 1e308, which fits. 技 would be 2.7e308, beyond the range of a double, and is held at
  // the largest finite value. An infinite stat counts as 0, so 体 ends at 1.0, and infinite growth
  // counts as 0, so 心 stays 5.
  p["stats"] = {{"力", 0}, {"技", 1.7e308}, {"体", inf}, {"心", 5}};
  p["growth"] = {{"力", 1e308}, {"技", 1e308}, {"体", 1.0}, {"心", inf}};
  Json data = record({p});
  settle(data, {});
  const Json stats = kh::parse_json(kh::dump_file(data))["members"][0]["stats"];
  EXPECT_EQ(stats, (Json{{"力", 1e308}, {"技", largest}, {"体", 1.0}, {"心", 5}}));
}

TEST_F(YearEndTest, CultivationCompletesInItsYear) {
  struct Case {
    Json stat;
    double before;
    const char* glyph;
    const char* detail;
  };
  // For 8.7 the sum is 9.7, and the text must say 9, not 10. In the last two cases the stored stat
  // is no glyph or is absent, and the gain goes to 技.
  const Case cases[] = {
      {"力", 7, "力", "力 +1，现为 8。"},
      {"力", 8.7, "力", "力 +1，现为 9。"},
      {"str", 5, "技", "技 +1，现为 6。"},  // only a glyph names the stat
      {nullptr, 5, "技", "技 +1，现为 6。"},
  };
  for (const Case& c : cases) {
    Json p = without_insight(person(1, "male"));
    p["given_name"] = "远";
    // The starting value goes into 力 in every case, so the cases that fall back to 技 start from
    // the 5 that person() supplies.
    p["stats"]["力"] = c.before;
    p["action"] = {{"type", "修炼"}, {"years_left", 1}};
    // Leaves the key out for null, so the last case tests a missing stat and not a stored null.
    if (!c.stat.is_null()) p["action"]["stat"] = c.stat;
    Json data = record({p});
    settle(data, {});
    // The finished action object is replaced by the plain text that marks a free member.
    EXPECT_EQ(data["members"][0]["action"], "可行动");
    ASSERT_EQ(events(data).size(), 1u);
    EXPECT_EQ(events(data)[0], (Json{{"kind", "修炼"},
                                     {"person_id", 1},
                                     {"gender", "male"},
                                     {"headline", "顾远·完成修炼"},
                                     {"detail", c.detail},
                                     {"skill_id", ""}}));
  }
}

TEST_F(YearEndTest, StudyTakesTwoSettlements) {
  Json p = person(1, "female");
  p["skills"] = skill_refs({"body_mountain_shake", "force_basic_slash", "tech_borrow_strength"});
  p["action"] = {{"type", "学艺"}, {"years_left", 2}, {"skill_id", "force_find_opening"}};
  Json data = record({p});
  settle(data, {});
  // The first settlement only lowers years_left from 2 to 1; no event is logged before the study
  // is complete.
  EXPECT_TRUE(events(data).empty());
  EXPECT_EQ(data["members"][0]["action"]["years_left"], 1);

  // Without a new year the second call would return at once, because year 3 is already settled.
  data["world"]["year"] = 4;
  settle(data, {});
  ASSERT_EQ(events(data).size(), 1u);
  EXPECT_EQ(events(data)[0]["headline"], "顾云·学艺有成");
  EXPECT_EQ(events(data)[0]["detail"], "习得「寻隙」");
  EXPECT_EQ(events(data)[0]["skill_id"], "force_find_opening");
  // A finished study reaches two places, the member's own skills and the clan's library.
  EXPECT_EQ(data["members"][0]["skills"].back(), (Json{{"id", "force_find_opening"}}));
  EXPECT_EQ(data["skill_library"].back(), "force_find_opening");
}

TEST_F(YearEndTest, StudyEdgeCases) {
  struct Case {
    const char* name;
    std::vector<std::string> known;
    Json skill_id;
    const char* detail;
    size_t skills_after;
  };
  const std::vector<std::string> five = {"a1", "a2", "a3", "a4", "a5"};
  // A member with five skills learns no sixth, but the library still gains the id. An id outside
  // the catalogue is granted under a placeholder name, taking the count from 3 to 4. Without an id
  // nothing is granted and the placeholder differs. A skill already known is not added twice, so
  // the count stays 3.
  const Case cases[] = {
      {"five known: library only", five, "force_find_opening", "习得「寻隙」", 5},
      {"unknown id is granted", {"a1", "a2", "a3"}, "lost_art", "习得「未名招式」", 4},
      {"no id", {"a1", "a2", "a3"}, nullptr, "习得「未知招式」", 3},
      {"already known", {"a1", "a2", "a3"}, "a2", "习得「未名招式」", 3},
  };
  for (const Case& c : cases) {
    Json p = person(1, "male");
    p["skills"] = skill_refs(c.known);
    p["action"] = {{"type", "学艺"}, {"years_left", 1}};
    if (!c.skill_id.is_null()) p["action"]["skill_id"] = c.skill_id;
    Json data = record({p});
    settle(data, {});
    ASSERT_EQ(events(data).size(), 1u) << c.name;
    EXPECT_EQ(events(data)[0]["detail"], c.detail) << c.name;
    EXPECT_EQ(data["members"][0]["skills"].size(), c.skills_after) << c.name;
    if (c.skill_id.is_string()) {
      // library_ids returns an object keyed by id, so contains() is a key lookup here, not a
      // search through a list.
      Json lib = YearEnd::library_ids(data);
      EXPECT_TRUE(lib.contains(c.skill_id.get<std::string>())) << c.name;
    }
  }
}

TEST_F(YearEndTest, ExpeditionDrawScript) {
  struct Case {
    const char* name;
    std::vector<std::string> known;
    Json library;
    std::vector<double> reals;
    std::vector<int64_t> wholes;
    std::vector<std::string> calls;
    const char* detail;
    const char* skill;
  };
  // Catalogue ids in order: body_mountain_shake force_basic_slash force_find_opening
  // heart_magic_bolt tech_borrow_strength. Known skills keep the insight pass silent.
  const std::vector<std::string> three = {"force_basic_slash", "body_mountain_shake",
                                          "tech_borrow_strength"};
  // Each of the three rewards first draws a real, and below 0.05 it is a skill: 0.05 gives a stat,
  // 0.049 a skill. A stat then takes an index from 0 to 3. After one skill the remaining rewards
  // skip the real, even when the pool still holds another, as in the third case. An empty pool
  // still draws the reals, whereas five known skills skip them.
  const Case cases[] = {
      {"three stat rewards", three, Json::array(), {0.05, 0.7, 0.99}, {0, 3, 0},
       {"real", "index 4", "real", "index 4", "real", "index 4"}, "获得：力 +2、心 +1", ""},
      {"a skill from a pool of one needs no index draw", three, {"heart_magic_bolt"},
       {0.01}, {1, 1},
       {"real", "index 4", "index 4"}, "获得：技 +2、新技「寻隙」", "force_find_opening"},
      {"a skill from a pool of two", three, Json::array(), {0.9, 0.049}, {2, 1, 3},
       {"real", "index 4", "real", "index 2", "index 4"}, "获得：体 +1、心 +1、新技「清心诀」",
       "heart_magic_bolt"},
      {"an empty pool gives a stat", three,
       {"force_find_opening", "heart_magic_bolt"}, {0.0, 0.0, 0.0}, {0, 0, 0},
       {"real", "index 4", "real", "index 4", "real", "index 4"}, "获得：力 +3", ""},
      {"five known: no skill draws", {"a1", "a2", "a3", "a4", "a5"}, Json::array(), {}, {1, 2, 3},
       {"index 4", "index 4", "index 4"}, "获得：技 +1、体 +1、心 +1", ""},
  };
  for (const Case& c : cases) {
    Json p = person(1, "male");
    p["skills"] = skill_refs(c.known);
    p["action"] = {{"type", "历练"}, {"years_left", 1}};
    Json data = record({p});
    // The pool leaves out library skills as well as known ones: with heart_magic_bolt in the
    // library, only force_find_opening remains.
    data["skill_library"] = c.library;
    EXPECT_EQ(settle(data, c.reals, c.wholes), c.calls) << c.name;
    ASSERT_EQ(events(data).size(), 1u) << c.name;
    EXPECT_EQ(events(data)[0]["headline"], "顾云·历练归来");
    // Equal stats are added up and listed in glyph order with the skill last, whatever order they
    // were drawn in.
    EXPECT_EQ(events(data)[0]["detail"], c.detail) << c.name;
    EXPECT_EQ(events(data)[0]["skill_id"], c.skill) << c.name;
  }
}

TEST_F(YearEndTest, InsightByNumberOfSkillsKnown) {
  struct Case {
    const char* name;
    std::vector<std::string> known;
    Json stats;
    std::vector<double> reals;
    std::vector<std::string> calls;
    const char* gained;
  };
  const Json even = {{"力", 5}, {"技", 5}, {"体", 5}, {"心", 5}};
  // The chance falls with the number of skills known, 6 %, 3 % and 1 % for none, one and two, and
  // a draw equal to the limit fails. Ids outside the catalogue, such as "a", count as known too.
  // An index is drawn only after a success with more than one skill in the pool, so the cases with
  // a single candidate list just one real.
  const Case cases[] = {
      // Pool with nothing known and stats 5: body_mountain_shake, force_basic_slash.
      {"none known, below 6 %", {}, even, {0.0599}, {"real", "index 2"}, "body_mountain_shake"},
      {"none known, at 6 %", {}, even, {0.06}, {"real"}, ""},
      {"one known, below 3 %", {"force_basic_slash"}, even, {0.029}, {"real"},
       "body_mountain_shake"},
      {"one known, above 3 %", {"force_basic_slash"}, even, {0.031}, {"real"}, ""},
      {"two known, below 1 %", {"force_basic_slash", "a"}, even, {0.0099}, {"real"},
       "body_mountain_shake"},
      {"three known: no draw", {"a", "b", "c"}, even, {}, {}, ""},
      {"empty pool: no draw", {"force_basic_slash", "body_mountain_shake"}, even, {}, {}, ""},
      // 11.9999999 read back from a file meets a threshold of 12.
      {"threshold with tolerance", {"force_basic_slash", "body_mountain_shake"},
       {{"力", 11.9999999}}, {0.0}, {"real"}, "force_find_opening"},
  };
  for (const Case& c : cases) {
    Json p = person(1, "female");
    p["skills"] = skill_refs(c.known);
    p["stats"] = c.stats;
    Json data = record({p});
    // The single index 0 serves the first case, where it picks the first skill of the pool in
    // catalogue order; the other cases leave it unused.
    EXPECT_EQ(settle(data, c.reals, {0}), c.calls) << c.name;
    if (*c.gained) {
      ASSERT_EQ(events(data).size(), 1u) << c.name;
      EXPECT_EQ(events(data)[0]["kind"], "领悟");
      EXPECT_EQ(events(data)[0]["headline"], "顾云·领悟新技");
      EXPECT_EQ(events(data)[0]["skill_id"], c.gained) << c.name;
      EXPECT_EQ(data["members"][0]["skills"].back(), (Json{{"id", c.gained}}));
    } else {
      EXPECT_TRUE(events(data).empty()) << c.name;
    }
  }
}

TEST_F(YearEndTest, DeathsFromSeventyToEighty) {
  struct Case {
    int age;
    std::vector<double> reals;
    bool dies;
    std::vector<std::string> calls;
  };
  // The chance uses the age after the birthday and equals 1 / (81 - age). At 70 that is 1/11,
  // about 0.09091, so 0.0909 dies and 0.0910 lives. At 79 it is 1/2, and a draw of exactly 0.5
  // survives. At 80 it reaches 1, and no number is drawn.
  const Case cases[] = {
      {68, {}, false, {}},             // turns 69: no chance, no draw
      {69, {0.0909}, true, {"real"}},  // turns 70: 1/11
      {69, {0.0910}, false, {"real"}},
      {74, {0.166}, true, {"real"}},   // turns 75: 1/6
      {78, {0.49}, true, {"real"}},    // turns 79: 1/2
      {78, {0.5}, false, {"real"}},
      {79, {}, true, {}},              // turns 80: certain, no draw
  };
  for (const Case& c : cases) {
    Json p = without_insight(person(1, "male", c.age));
    p["battles"] = 2;
    Json data = record({p});
    EXPECT_EQ(settle(data, c.reals), c.calls) << c.age;
    const Json& m = data["members"][0];
    EXPECT_EQ(m["age"], c.age + 1);
    // The default covers survivors, whose record may have no such key.
    EXPECT_EQ(m.value("deceased", false), c.dies) << c.age;
    if (!c.dies) continue;
    EXPECT_EQ(m["action"], "寿终");
    EXPECT_EQ(m["death_year"], 3);
    EXPECT_EQ(m["death_age"], c.age + 1);
    // Compares the complete list, so there must be exactly one death event, and it carries an age
    // beside the keys that person events have.
    EXPECT_EQ(deaths(data), (Json{{{"kind", "寿终"},
                                   {"person_id", 1},
                                   {"gender", "male"},
                                   {"headline", "顾云"},
                                   {"detail", "参战 2 次"},
                                   {"skill_id", ""},
                                   {"age", c.age + 1}}}));
  }
}

TEST_F(YearEndTest, MemberAlreadyEightyDiesFirstWithoutGrowingOrActing) {
  Json old = person(1, "male", 80);
  old["growth"]["力"] = 1.0;
  // An expedition would need draws, so the empty script below also proves that this action is
  // never carried out.
  old["action"] = {{"type", "历练"}, {"years_left", 1}};
  Json young = without_insight(person(2, "female", 79));
  // The younger member is listed first on purpose: the order of the deaths must come from the
  // separate pass over those already 80, not from the order of the list.
  Json data = record({young, old});
  EXPECT_TRUE(settle(data, {}).empty());
  ASSERT_EQ(deaths(data).size(), 2u);
  EXPECT_EQ(deaths(data)[0]["person_id"], 1) << "those already 80 come first";
  EXPECT_EQ(deaths(data)[0]["detail"], "参战 0 次");
  EXPECT_EQ(deaths(data)[1]["person_id"], 2);
  const Json& m = data["members"][1];
  EXPECT_EQ(m["age"], 80) << "not aged";
  EXPECT_EQ(m["stats"]["力"], 5) << "no growth";
  EXPECT_EQ(m["action"], "寿终");
  EXPECT_TRUE(events(data).empty());
}

TEST_F(YearEndTest, DrawOrderAcrossPasses) {
  Json traveller = person(1, "male", 74);
  traveller["skills"] = skill_refs({"force_basic_slash", "body_mountain_shake"});
  // Indices 0, 1 and 2 give +1 to 力, 技 and 体, so 技 becomes 8 before the insight pass looks at it.
  // Without that gain the pool would be empty and one real fewer would be drawn.
  traveller["stats"]["技"] = 7;  // +1 on the road brings 借力 within reach
  traveller["action"] = {{"type", "历练"}, {"years_left", 1}};
  Json novice = person(2, "female", 40);
  Json data = record({traveller, novice});
  // Expedition: three rewards; insights: traveller, then novice; death: traveller at 75.
  std::vector<std::string> calls =
      settle(data, {0.5, 0.5, 0.5, 0.5, 0.5, 0.9}, {0, 1, 2});
  // Six calls belong to the expedition. Both insight draws of 0.5 miss, so no index follows them.
  // The last real, 0.9, is above 1/6, and the traveller survives; the novice turns 41 and draws
  // nothing for death.
  EXPECT_EQ(calls, (std::vector<std::string>{"real", "index 4", "real", "index 4", "real",
                                             "index 4", "real", "real", "real"}));
}

TEST_F(YearEndTest, DeadAreDroppedFromTeamsAndPresets) {
  // Turning 80 makes the death certain without a draw, so the empty script is enough.
  Json dying = without_insight(person(1, "male", 79));
  Json data = record({dying, without_insight(person(2, "female")),
                      without_insight(person(3, "male"))});
  auto slot = [](int id, const char* gender) {
    return Json{{"person_id", id}, {"gender", gender}, {"skill_ids", Json::array()}};
  };
  // Besides the dead member's slot, the one asking for a female member 3 goes, because that member
  // is male. The slot for 3 with an empty gender stays.
  data["battle_team"] = {{"slots", {slot(1, "male"), slot(2, "female"), slot(3, ""),
                                    slot(3, "female"), "junk"}}};
  data["battle_presets"] = {Json{{"name", "甲"}, {"slots", {slot(1, "male")}}},
                            Json{{"name", "乙"}, {"slots", {slot(2, "female"), slot(1, "")}}}, 5};
  settle(data, {});
  EXPECT_EQ(data["battle_team"]["slots"], (Json{slot(2, "female"), slot(3, "")}));
  // A preset whose slots are all removed keeps its name and place with an empty list; only the
  // entry that is no record disappears.
  EXPECT_EQ(data["battle_presets"], (Json{Json{{"name", "甲"}, {"slots", Json::array()}},
                                          Json{{"name", "乙"}, {"slots", {slot(2, "female")}}}}));

  Json bare = record({person(2, "female")});
  // This member knows no skills, so the insight pass takes one real. The point is that a missing
  // team and missing presets are created empty.
  settle(bare, {0.9});
  EXPECT_EQ(bare["battle_team"], (Json{{"slots", Json::array()}}));
  EXPECT_EQ(bare["battle_presets"], Json::array());
}

TEST_F(YearEndTest, LibraryRebuiltFromStoredIdsAndAllMembers) {
  Json dead = person(2, "male");
  dead["deceased"] = true;
  // The first skill has only an icon_key, which is resolved to the catalogue id force_basic_slash.
  dead["skills"] = Json{Json{{"icon_key", "slash"}}, Json{{"id", "c"}}};
  Json data = record({without_insight(person(1, "female")), dead});
  data["members"][0]["skills"] = skill_refs({"b", "a"});
  data["skill_library"] = {"a", "a", "", 7};
  YearEnd::ensure_library(data);
  // Stored ids come first, without the duplicate, the empty text and the number. Members' skills
  // follow in list order, those of the dead included, so no skill is lost with its bearer.
  EXPECT_EQ(data["skill_library"], (Json{"a", "b", "force_basic_slash", "c"}));

  EXPECT_EQ(YearEnd::library_ids(data),
            (Json{{"a", true}, {"b", true}, {"c", true}, {"force_basic_slash", true}}));
  YearEnd::record_library(data, "d");
  YearEnd::record_library(data, "a");
  YearEnd::record_library(data, "");
  // Only "d" was new; an id already present and an empty one leave the list as it is.
  EXPECT_EQ(data["skill_library"], (Json{"a", "b", "force_basic_slash", "c", "d"}));
}

TEST_F(YearEndTest, LogAndSettledYearOnOddRecords) {
  Json data = record({without_insight(person(1, "male"))});
  settle(data, {});
  // A year without events still gets both lists, so readers can rely on the keys.
  EXPECT_EQ(data["world"]["year_log"],
            (Json{{"person_events", Json::array()}, {"death_events", Json::array()}}));

  Json no_world = {{"meta", {{"year", 7}}}, {"members", {without_insight(person(1, "male", 79))}}};
  settle(no_world, {});
  // The year 7 comes from meta while there is no world section. Settling adds that section without
  // a year in it, and the year then reads as 1, the value the marker has to match.
  EXPECT_EQ(no_world["world"]["settled_year"], 1) << "the year it reads from now on";
  EXPECT_EQ(no_world["members"][0]["death_year"], 7);

  // A member list that is not a list is kept as it is, and so is the team it cannot judge.
  Json broken = {{"world", {{"year", 2}}}, {"members", {{"1", person(1, "male")}}},
                 {"battle_team", {{"slots", {Json{{"person_id", 1}, {"gender", "male"}}}}}}};
  // The members are an object keyed by "1" here. With no list to look in, every slot would seem to
  // have no bearer, and the team would be emptied.
  Json members_before = broken["members"];
  Json team_before = broken["battle_team"];
  settle(broken, {});
  EXPECT_EQ(broken["members"], members_before);
  EXPECT_EQ(broken["battle_team"], team_before);
  // The year counts as settled even though no member could be processed.
  EXPECT_EQ(broken["world"]["settled_year"], 2);

  // Entries that are not records, and an action with no years left.
  Json odd = record({"x", 3, without_insight(person(1, "male"))});
  // Nothing is left to complete, so the member becomes free without a gain or an event.
  odd["members"][2]["action"] = {{"type", "修炼"}, {"years_left", 0}};
  settle(odd, {});
  // Entries that are not records stay in place, which keeps the indices of the other members
  // unchanged.
  EXPECT_EQ(odd["members"][0], "x");
  EXPECT_EQ(odd["members"][2]["action"], "可行动");
  EXPECT_TRUE(events(odd).empty());
}

}  // namespace
