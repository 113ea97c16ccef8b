// The skill picker's statuses, default tab and row order, apart from its controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "screens/action_arrangement/skill_rows.hpp"

namespace kh::action_arrangement {
namespace {

Json skill(const std::string& id, const std::string& stat, double threshold) {
  return {{"id", id}, {"stat", stat}, {"threshold", threshold}};
}

// In catalogue order (ascending ids), as all_skills gives them.
const Json kSkills = Json::array({skill("a1", "力", 0), skill("a2", "力", 6), skill("b1", "技", 3),
                                  skill("b2", "技", 9), skill("c1", "体", 0), skill("x9", "力", 2),
                                  Json("stray")});

Json person(Json stats, Json skills = Json::array()) {
  return {{"stats", std::move(stats)}, {"skills", std::move(skills)}};
}

Json library(std::initializer_list<const char*> ids) {
  Json set = Json::object();
  for (const char* id : ids) set[id] = true;
  return set;
}

std::vector<std::string> ids(const std::vector<Json>& rows) {
  std::vector<std::string> out;
  for (const Json& row : rows) out.push_back(row["id"].get<std::string>());
  return out;
}

TEST(SkillRows, StatusesInTheirOrder) {
  const Json all = library({"a1", "a2", "b1", "b2", "c1"});
  const Json p = person({{"力", 5.9}, {"技", 5}}, {{{"id", "a1"}}});
  struct Case {
    Json skill;
    Json person;
    Json library;
    std::string status;
    bool condition;
  };
  Json five = person({{"力", 10}}, {{{"id", "a1"}}, {{"id", "k2"}}, {{"id", "k3"}}, {{"id", "k4"}}, {{"id", "k5"}}});
  const Case cases[] = {
      {skill("a1", "力", 0), p, all, "已学习", false},
      {skill("a1", "力", 0), five, all, "已学习", false},
      {skill("c1", "体", 0), five, all, "已满 5 个", false},
      // Not in the library: even with the threshold met and room to learn.
      {skill("c1", "体", 0), p, library({"a1"}), "尚未收录", false},
      {skill("", "体", 0), p, all, "尚未收录", false},
      // Compared with its decimals: 5.9 does not meet 6; a whole value shows no decimal.
      {skill("a2", "力", 6), p, all, "条件不足 当前力 5.9", true},
      {skill("b2", "技", 9), p, all, "条件不足 当前技 5", true},
      {skill("a2", "力", 6), person({{"力", 6}}), all, "", false},
      // The integer part within its tolerance, as the insight pool judges: a sum of one-decimal
      // gains that falls a hair short of 6 in doubles meets 6.
      {skill("a2", "力", 6), person({{"力", 10.1 + 10.2 + 9.7 - 24.0}}), all, "", false},
      {skill("a2", "力", 6), person({{"str", 6}}), all, "", false},  // the older key
      {skill("c1", "体", 0), person(Json::object()), all, "", false},
  };
  for (const Case& c : cases) {
    const RowStatus status = _row_status(c.skill, c.person, c.library);
    EXPECT_EQ(status.text, c.status) << c.skill.dump() << " " << c.person.dump();
    EXPECT_EQ(status.condition, c.condition) << c.skill.dump();
  }
  // Five entries with an id fill the person, even when two name one skill.
  Json repeats = person({{"力", 10}}, {{{"id", "k"}}, {{"id", "k"}}, {{"id", "k"}}, {{"id", "k"}}, {{"id", "k"}}});
  EXPECT_EQ(_row_status(skill("a1", "力", 0), repeats, all).text, "已满 5 个");
  Json four_and_blank = person({{"力", 10}}, {{{"id", "k"}}, {{"id", "k"}}, {{"id", "k"}}, {{"id", "k"}}, {{"id", ""}}});
  EXPECT_EQ(_row_status(skill("a1", "力", 0), four_and_blank, all).text, "");
}

TEST(SkillRows, LearnableRowsFirstEachInCatalogueOrder) {
  const Json all = library({"a1", "a2", "x9"});
  const Json p = person({{"力", 3}});
  EXPECT_EQ(ids(_sorted_rows(kSkills, 0, p, all)), (std::vector<std::string>{"a1", "x9", "a2"}));
  EXPECT_EQ(ids(_sorted_rows(kSkills, 3, p, all)), std::vector<std::string>{});
  EXPECT_EQ(ids(_sorted_rows(Json(), 0, p, all)), std::vector<std::string>{});
}

TEST(SkillRows, DefaultTabTriesOnlyTheFirstHighestStat) {
  const Json all = library({"a1", "a2", "b1", "b2", "c1"});
  // 技 and 体 share the highest value; 技 comes first and has nothing learnable (its skills
  // are known or out of reach), so 力 opens although 体 has a learnable skill.
  const Json tech_blocked = person({{"力", 5}, {"技", 7}, {"体", 7}, {"心", 3}}, {{{"id", "b1"}}});
  EXPECT_EQ(_default_filter_stat(kSkills, tech_blocked, all), 0);
  // With a learnable 技 skill it opens on 技.
  EXPECT_EQ(_default_filter_stat(kSkills, person({{"力", 5}, {"技", 9}, {"体", 7}}), all), 1);
  EXPECT_EQ(_default_filter_stat(kSkills, person({{"体", 2}}), all), 2);
  // No stats at all, no catalogue, or a full person: 力.
  EXPECT_EQ(_default_filter_stat(kSkills, person(Json::object()), all), 0);
  EXPECT_EQ(_default_filter_stat(Json::array(), person({{"体", 9}}), all), 0);
  const Json full = person({{"体", 9}}, {{{"id", "k1"}}, {{"id", "k2"}}, {{"id", "k3"}}, {{"id", "k4"}}, {{"id", "k5"}}});
  EXPECT_EQ(_default_filter_stat(kSkills, full, all), 0);
}

}  // namespace
}  // namespace kh::action_arrangement
