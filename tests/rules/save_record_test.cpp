/*
 * Builds small JSON records by hand and checks what the kh::save_record functions return from them
 * or leave in them. The new-game tests construct a FixtureCatalog before calling make_new_save,
 * because the starter skill written into the record is an id from that catalogue. kFounder is
 * shared and const, so a test that needs a different founder copies it first. The reader tests pin
 * the value given for absent or wrongly typed input, the writer tests pin which keys a setter
 * creates, and the last table fixes when a member is free to act.
 */
#include <gtest/gtest.h>

#include <utility>

#include <nlohmann/json.hpp>

#include "rules/save_record.hpp"
#include "rules/catalog_fixture.hpp"

using kh::Json;
namespace record = kh::save_record;

namespace {
// It has no surname, battles or skills, so the new-game test can see those three filled in. Growth
// is highest in 体 (1.4 against 0.5, 0.9 and 0.7), which decides the starter skill that test
// expects.
const Json kFounder = {{"person_id", 7},
                       {"gender", "female"},
                       {"given_name", "清越"},
                       {"age", 16},
                       {"stats", {{"力", 3}, {"技", 5}, {"体", 4}, {"心", 6}}},
                       {"growth", {{"力", 0.5}, {"技", 0.9}, {"体", 1.4}, {"心", 0.7}}},
                       {"action", "可行动"}};
}  // namespace

// Compares the whole record at once, so a key that is added, dropped or renamed fails here as well
// as a changed value.
TEST(SaveRecord, NewGameRecordHasEveryKey) {
  kh::testing::FixtureCatalog catalog;
  Json expected_person = kFounder;
  expected_person["surname"] = "顾";
  expected_person["battles"] = 0;
  // The inner braces make one object inside the array. The id follows from the founder's best
  // growth, 体 at 1.4, and the same id has to appear in skill_library.
  expected_person["skills"] = Json::array({{{"id", "body_mountain_shake"}}});
  const Json expected = {
      {"schema_version", 2},
      {"meta", {{"year", 1}, {"season", "春"}}},
      {"clan", {{"surname", "顾"}, {"clan_name", "顾氏"}, {"emblem_id", "plum"}}},
      {"founder", expected_person},
      {"members", Json::array({expected_person})},
      {"recruitment", {{"year", 0}, {"selected", 0}, {"candidates", Json::array()}}},
      {"world",
       {{"year", 1}, {"season", "春"}, {"action_points", 3}, {"action_points_max", 3},
        {"gatehouse_seen_year", -1}, {"mountain_gate_seen_decade", -1}, {"decade_cleared", -1},
        {"used_enemy_ids", Json::array()}}},
      {"enemy", Json::object()},
      {"battle_team", {{"slots", Json::array()}}},
      {"battle_presets", Json::array()},
      {"skill_library", Json::array({"body_mountain_shake"})},
  };
  // Year and season are left out of the call and come out as 1 and 春 in both meta and world. The
  // clan name is the surname plus 氏.
  Json made = record::make_new_save("顾", "plum", kFounder);
  EXPECT_EQ(made, expected);
  // The founder and the member are separate copies, and the caller's founder is untouched.
  made["members"][0]["age"] = 30;
  EXPECT_EQ(made["founder"]["age"], 16);
  EXPECT_FALSE(kFounder.contains("skills"));
}

// Values the founder already carries win over the ones a new game would fill in: the surname stays
// 林 although the clan is 顾, and battles stays 2.
TEST(SaveRecord, NewGameKeepsWhatTheFounderBrings) {
  kh::testing::FixtureCatalog catalog;
  Json founder = kFounder;
  founder["surname"] = "林";
  founder["battles"] = 2;
  founder["skills"] = Json::array({{{"id", "heart_magic_bolt"}}, {{"id", "force_basic_slash"}}});
  const Json made = record::make_new_save("顾", "lotus", founder, 11, "夏");
  EXPECT_EQ(made["founder"], founder);
  EXPECT_EQ(made["members"][0], founder);
  // Only the founder's first skill enters the library. The second, force_basic_slash, stays on the
  // founder but is not listed.
  EXPECT_EQ(made["skill_library"], Json::array({"heart_magic_bolt"}));
  // The recruitment year starts one behind the starting year: 11 gives 10 here, and the default
  // year 1 gives 0 in the test above.
  EXPECT_EQ(made["recruitment"]["year"], 10);
  EXPECT_EQ(made["world"]["season"], "夏");
  // A founder that is not a record becomes one with the clan's surname and a starter skill.
  const Json from_nothing = record::make_new_save("顾", "plum", Json());
  EXPECT_EQ(from_nothing["founder"]["surname"], "顾");
  // Without any growth to compare, the starter skill falls back to the 力 one.
  EXPECT_EQ(from_nothing["skill_library"], Json::array({"force_basic_slash"}));
}

// The choice between world and meta is made once for the whole record, not key by key. In the
// second row an empty world still wins, so the result is 1 and 春 although meta holds 7 and 冬.
TEST(SaveRecord, YearAndSeasonComeFromWorldElseMeta) {
  struct Case {
    Json record;
    int64_t year;
    const char* season;
  };
  // Fractions are cut, not rounded, so 7.9 reads as 7. A whole number stored as 16.0 reads as 16,
  // and values outside the range stop at plus or minus NUMBER_LIMIT.
  const Case cases[] = {
      {{{"world", {{"year", 4}, {"season", "秋"}}}, {"meta", {{"year", 9}}}}, 4, "秋"},
      {{{"world", Json::object()}, {"meta", {{"year", 7}, {"season", "冬"}}}}, 1, "春"},
      {{{"meta", {{"year", 7.9}, {"season", "冬"}}}}, 7, "冬"},
      {{{"world", {{"year", 16.0}}}}, 16, "春"},
      // An edited save's absurd year stays a number that sums can be made of.
      {{{"world", {{"year", 1e300}}}}, record::NUMBER_LIMIT, "春"},
      {{{"world", {{"year", -1e300}}}}, -record::NUMBER_LIMIT, "春"},
      {Json::object(), 1, "春"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(record::progress_year(c.record), c.year) << c.record.dump();
    EXPECT_EQ(record::progress_season(c.record), c.season) << c.record.dump();
  }
  // Indexed by points + 1, so -1 and 0 give 冬, 1 gives 秋, 2 gives 夏, and 3 and 4 give 春. Points
  // outside 0 to 3 take the nearest season.
  const char* seasons[] = {"冬", "冬", "秋", "夏", "春", "春"};
  for (int points = -1; points <= 4; ++points) EXPECT_EQ(record::season_of_points(points), seasons[points + 1]);
}

TEST(SaveRecord, ReadersGiveTheStoredDefaults) {
  const Json empty = Json::object();
  EXPECT_EQ(record::action_points(empty), 3);
  EXPECT_EQ(record::action_points_max(empty), 3);
  EXPECT_EQ(record::gatehouse_seen_year(empty), -1);
  EXPECT_EQ(record::mountain_gate_seen_decade(empty), -1);
  EXPECT_EQ(record::decade_cleared(empty), -1);
  // The unset value here is -999, unlike the -1 of the readers above, so the two cannot be swapped
  // in a comparison.
  EXPECT_EQ(record::settled_year(empty), -999);
  EXPECT_EQ(record::clan_name({{"clan", {{"surname", "林"}}}}), "林氏");
  EXPECT_EQ(record::clan_name({{"clan", {{"surname", "林"}, {"clan_name", "林家"}}}}), "林家");
  EXPECT_EQ(record::clan_surname(empty), "");

  EXPECT_EQ(record::age(empty), 16);
  EXPECT_EQ(record::age({{"age", 16.0}}), 16);
  EXPECT_EQ(record::person_id({{"person_id", 16.7}}), 16);
  // fight_count is read only when battles gives no number. With both present, battles wins: 5, not
  // 4.
  EXPECT_EQ(record::battles({{"fight_count", 4}}), 4);
  EXPECT_EQ(record::battles({{"fight_count", 4}, {"battles", 5}}), 5);
  EXPECT_FALSE(record::is_deceased(empty));
  EXPECT_FALSE(record::is_followed({{"followed", "yes"}}));
  EXPECT_EQ(record::biography({{"life", Json::array({"旧事"})}}), Json::array({"旧事"}));
  EXPECT_EQ(record::biography({{"life", Json::array({"旧事"})}, {"biography", Json::array({"新事"})}}), Json::array({"新事"}));
  EXPECT_TRUE(record::biography(empty).empty());
  // A biography that is not an array counts as absent, so the reader goes on to life instead of
  // giving an empty list.
  EXPECT_EQ(record::biography({{"biography", "坏"}, {"life", Json::array({"旧事"})}}), Json::array({"旧事"}));
  // A count stored as anything but a number reads as absent.
  EXPECT_EQ(record::battles({{"battles", "7"}, {"fight_count", 3}}), 3);
  EXPECT_EQ(record::battles({{"battles", true}}), 0);
  EXPECT_EQ(record::action_points({{"world", {{"action_points", 1e300}}}}), record::NUMBER_LIMIT);
  // An empty surname and a missing one are different answers: empty text is returned as it is,
  // while a non-text value gives nullopt.
  EXPECT_EQ(record::own_surname({{"surname", ""}}), "");
  EXPECT_EQ(record::own_surname({{"surname", 3}}), std::nullopt);
}

TEST(SaveRecord, SurnameRivalAndPresetReadersFallBack) {
  const Json lin = {{"clan", {{"surname", "林"}}}};
  EXPECT_EQ(record::shown_surname(lin, "陆"), "林");
  EXPECT_EQ(record::shown_surname(Json::object(), "陆"), "陆");
  // The caller's fallback 陆 serves a record with no clan. A clan whose surname is empty gives 顾
  // instead, whatever fallback was passed.
  EXPECT_EQ(record::shown_surname({{"clan", {{"surname", ""}}}}), "顾");
  EXPECT_EQ(record::rival_clan_name({{"clan_name", "韩氏"}}), "韩氏");
  EXPECT_EQ(record::rival_clan_name({{"clan_name", ""}}), "沈氏");
  EXPECT_EQ(record::rival_clan_name({{"clan_name", 7}}), "沈氏");

  const Json preset = record::make_preset("甲", Json::array({{{"person_id", 1}, {"skill_ids", {"a"}}}}));
  EXPECT_EQ(record::preset_name(preset), "甲");
  EXPECT_EQ(record::preset_slots(preset).size(), 1u);
  EXPECT_EQ(record::slot_skill_ids(record::preset_slots(preset)[0]), Json::array({"a"}));
  EXPECT_EQ(record::preset_name({{"name", 3}}), "");
  EXPECT_TRUE(record::preset_slots({{"slots", "坏"}}).empty());
  EXPECT_TRUE(record::slot_skill_ids({{"skill_ids", 3}}).empty());

  Json action = record::make_action("修炼", 3);
  record::set_action_stat(action, "体");
  EXPECT_EQ(record::action_type(action), "修炼");
  EXPECT_EQ(record::action_years_left(action), 3);
  // An action may also be plain text, which has no years to count down and so reads as 0.
  EXPECT_EQ(record::action_years_left("可行动"), 0);
  EXPECT_EQ(action["stat"], "体");
}

TEST(SaveRecord, WritersChangeTheRecordInPlace) {
  Json data = Json::object();
  record::set_action_points(data, 1);
  record::set_gatehouse_seen_year(data, 7);
  record::set_mountain_gate_seen_decade(data, 0);
  record::set_decade_cleared(data, 2);
  // set_action_points writes the season too: 1 point gives 秋. The other three setters add only
  // their own key, and the missing world is created by the first write.
  EXPECT_EQ(data, (Json{{"world",
                         {{"action_points", 1},
                          {"season", "秋"},
                          {"gatehouse_seen_year", 7},
                          {"mountain_gate_seen_decade", 0},
                          {"decade_cleared", 2}}}}));
  Json odd = {{"world", "not a record"}};
  record::set_action_points(odd, 0);
  // A world that is not an object is replaced, not merged, so only the two keys just written
  // remain.
  EXPECT_EQ(odd["world"], (Json{{"action_points", 0}, {"season", "冬"}}));

  Json person = Json::object();
  record::set_followed(person, true);
  record::set_action(person, {{"type", "修炼"}});
  EXPECT_TRUE(record::is_followed(person));
  EXPECT_EQ(record::action(person), (Json{{"type", "修炼"}}));
  Json none = Json::object();
  // as_const selects the read-only overload, which gives an empty list without adding a key. The
  // mutable overload creates the array in the record and returns a reference to it, so the
  // push_back below lands in none.
  EXPECT_TRUE(record::members(std::as_const(none)).empty());
  EXPECT_TRUE(none.empty());  // reading makes nothing
  record::members(none).push_back(person);
  EXPECT_EQ(none["members"].size(), 1u);
}

TEST(SaveRecord, PortraitSheetPathFromTheStoredValues) {
  // The id is padded with zeros to three digits, so 7 becomes 007 while 123 stays as it is. An
  // absent id reads as 1 and an absent gender as male.
  EXPECT_EQ(record::portrait_sheet_path({{"person_id", 7}, {"gender", "female"}}),
            "assets/ui/public/people/007-female.png");
  EXPECT_EQ(record::portrait_sheet_path({{"person_id", 123}, {"gender", "male"}}), "assets/ui/public/people/123-male.png");
  EXPECT_EQ(record::portrait_sheet_path(Json::object()), "assets/ui/public/people/001-male.png");
  EXPECT_EQ(record::portrait_sheet_path({{"person_id", 4.9}, {"gender", "x"}}), "assets/ui/public/people/004-x.png");
  // The id is capped at nine digits here, a lower bound than NUMBER_LIMIT requires of the other
  // readers.
  EXPECT_EQ(record::portrait_sheet_path({{"person_id", 1e300}}), "assets/ui/public/people/999999999-male.png");
}

namespace {
// A discarded value stands for "leave the action key out". Null cannot do that job, because a
// stored null is a case of its own in the table below.
Json member(Json action) {
  Json person = {{"person_id", 3}, {"gender", "female"}, {"given_name", "云"}, {"age", 20}};
  if (!action.is_discarded()) person["action"] = std::move(action);
  return person;
}

TEST(SaveRecord, FreeToActTable) {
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
  for (const Case& c : cases) EXPECT_EQ(record::_can_act(member(c.action)), c.free) << c.action.dump();

  Json dead = member("可行动");
  dead["deceased"] = true;
  Json old = member("可行动");
  old["age"] = 80;
  Json nearly = member("可行动");
  // The age limit is 80 and the fraction counts: 79.9 is neither rounded up nor refused.
  nearly["age"] = 79.9;
  EXPECT_FALSE(record::_can_act(dead));
  EXPECT_FALSE(record::_can_act(old));
  EXPECT_TRUE(record::_can_act(nearly));
  // A missing action alone does not make someone free. The first table row lacks it and is free,
  // but a record with no fields at all is not.
  EXPECT_FALSE(record::_can_act(Json::object()));
  EXPECT_FALSE(record::_can_act(Json("someone")));
}
}  // namespace
