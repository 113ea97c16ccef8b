#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rules/save_record.hpp"
#include "rules/catalog_fixture.hpp"

using kh::Json;
namespace record = kh::save_record;

namespace {
const Json kFounder = {{"person_id", 7},
                       {"gender", "female"},
                       {"given_name", "清越"},
                       {"age", 16},
                       {"stats", {{"力", 3}, {"技", 5}, {"体", 4}, {"心", 6}}},
                       {"growth", {{"力", 0.5}, {"技", 0.9}, {"体", 1.4}, {"心", 0.7}}},
                       {"action", "可行动"}};
}  // namespace

TEST(SaveRecord, NewGameRecordHasEveryKey) {
  kh::testing::FixtureCatalog catalog;
  Json expected_person = kFounder;
  expected_person["surname"] = "顾";
  expected_person["battles"] = 0;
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
  Json made = record::make_new_save("顾", "plum", kFounder);
  EXPECT_EQ(made, expected);
  // The founder and the member are separate copies, and the caller's founder is untouched.
  made["members"][0]["age"] = 30;
  EXPECT_EQ(made["founder"]["age"], 16);
  EXPECT_FALSE(kFounder.contains("skills"));
}

TEST(SaveRecord, NewGameKeepsWhatTheFounderBrings) {
  kh::testing::FixtureCatalog catalog;
  Json founder = kFounder;
  founder["surname"] = "林";
  founder["battles"] = 2;
  founder["skills"] = Json::array({{{"id", "heart_magic_bolt"}}, {{"id", "force_basic_slash"}}});
  const Json made = record::make_new_save("顾", "lotus", founder, 11, "夏");
  EXPECT_EQ(made["founder"], founder);
  EXPECT_EQ(made["members"][0], founder);
  EXPECT_EQ(made["skill_library"], Json::array({"heart_magic_bolt"}));
  EXPECT_EQ(made["recruitment"]["year"], 10);
  EXPECT_EQ(made["world"]["season"], "夏");
  // A founder that is not a record becomes one with the clan's surname and a starter skill.
  const Json from_nothing = record::make_new_save("顾", "plum", Json());
  EXPECT_EQ(from_nothing["founder"]["surname"], "顾");
  EXPECT_EQ(from_nothing["skill_library"], Json::array({"force_basic_slash"}));
}

TEST(SaveRecord, YearAndSeasonComeFromWorldElseMeta) {
  struct Case {
    Json record;
    int64_t year;
    const char* season;
  };
  const Case cases[] = {
      {{{"world", {{"year", 4}, {"season", "秋"}}}, {"meta", {{"year", 9}}}}, 4, "秋"},
      {{{"world", Json::object()}, {"meta", {{"year", 7}, {"season", "冬"}}}}, 1, "春"},
      {{{"meta", {{"year", 7.9}, {"season", "冬"}}}}, 7, "冬"},
      {{{"world", {{"year", 16.0}}}}, 16, "春"},
      {{{"world", {{"year", 1e300}}}}, INT64_MAX, "春"},
      {Json::object(), 1, "春"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(record::progress_year(c.record), c.year) << c.record.dump();
    EXPECT_EQ(record::progress_season(c.record), c.season) << c.record.dump();
  }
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
  EXPECT_EQ(record::settled_year(empty), -999);
  EXPECT_EQ(record::clan_name({{"clan", {{"surname", "林"}}}}), "林氏");
  EXPECT_EQ(record::clan_name({{"clan", {{"surname", "林"}, {"clan_name", "林家"}}}}), "林家");
  EXPECT_EQ(record::clan_surname(empty), "");

  EXPECT_EQ(record::age(empty), 16);
  EXPECT_EQ(record::age({{"age", 16.0}}), 16);
  EXPECT_EQ(record::person_id({{"person_id", 16.7}}), 16);
  EXPECT_EQ(record::battles({{"fight_count", 4}}), 4);
  EXPECT_EQ(record::battles({{"fight_count", 4}, {"battles", 5}}), 5);
  EXPECT_FALSE(record::is_deceased(empty));
  EXPECT_FALSE(record::is_followed({{"followed", "yes"}}));
  EXPECT_EQ(record::biography({{"life", Json::array({"旧事"})}}), Json::array({"旧事"}));
  EXPECT_EQ(record::biography({{"life", Json::array({"旧事"})}, {"biography", Json::array({"新事"})}}), Json::array({"新事"}));
  EXPECT_TRUE(record::biography(empty).empty());
}
