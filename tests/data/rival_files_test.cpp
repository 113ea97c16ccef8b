// The shipped rival files: the generator's exact output, fifty decades of well-formed clans.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "data/game_data.hpp"
#include "rival_model.hpp"
#include "rules/enemy_decade.hpp"

using kh::Json;
using kh::testing::read_json_file;
using kh::testing::source_path;

namespace {

const char* const kStats[] = {"力", "技", "体", "心"};

struct Team {
  int year;
  Json entry;  // the index entry
  Json file;   // the team file it names
};

std::vector<Team> shipped_teams() {
  std::vector<Team> teams;
  const Json index = read_json_file(source_path("data/enemy/index.json"));
  for (const auto& [year, pool] : kh::read_object(index, "entries").items())
    for (const Json& entry : pool)
      teams.push_back(
          {std::stoi(year), entry,
           read_json_file(source_path("data/enemy/" + year + "/" + kh::read_text(entry, "file")))});
  return teams;
}

double team_total(const Json& team) {
  double total = 0;
  for (const Json& member : kh::read_array(team, "members"))
    for (const char* stat : kStats)
      total += kh::read_real(kh::read_object(member, "stats"), stat, 0);
  return total;
}

}  // namespace

TEST(RivalFiles, AreExactlyTheGeneratorsOutput) {
  const Json tuning = read_json_file(source_path("tools/data/rival_tuning.json"));
  const auto files =
      kh::rivals::generate(read_json_file(source_path("tools/data/rivals.json")),
                           read_json_file(source_path("data/skills/skill_catalog.json")),
                           kh::read_object(tuning, "teams"));
  std::set<std::string> generated;
  for (const auto& file : files) {
    generated.insert(file.path);
    EXPECT_EQ(kh::read_file(source_path(file.path)).value_or(""), file.text)
        << file.path << " differs from the generator's output: run kinhall_rivals";
  }
  // No stale team file is left behind by an earlier description.
  for (const auto& item :
       std::filesystem::recursive_directory_iterator(source_path("data/enemy"))) {
    if (item.path().extension() != ".json") continue;
    const std::string relative = std::filesystem::relative(item.path(), source_path("")).string();
    EXPECT_TRUE(generated.count(relative)) << relative << " is not generated";
  }
}

TEST(RivalFiles, IndexListsFiftyDecadesWithChoicesAtFirst) {
  const Json entries =
      kh::read_object(read_json_file(source_path("data/enemy/index.json")), "entries");
  EXPECT_EQ(entries.size(), 50u);
  std::set<std::string> ids;
  for (int year = 10; year <= 500; year += 10) {
    const Json& pool = kh::read_array(entries, std::to_string(year));
    EXPECT_EQ(pool.size(), year <= 50 ? 2u : 1u) << year;
    for (const Json& entry : pool)
      EXPECT_TRUE(ids.insert(kh::read_text(entry, "id")).second) << year;
  }
}

TEST(RivalFiles, EveryTeamIsAClanOfFiveWithCatalogueSkills) {
  kh::testing::GameResources resources;
  std::set<std::string> genders;
  for (const Team& team : shipped_teams()) {
    const Json& file = team.file;
    const std::string id = kh::read_text(file, "id");
    SCOPED_TRACE(id);
    EXPECT_EQ(id, kh::read_text(team.entry, "id"));
    EXPECT_NE(id.rfind("win-", 0), 0u);
    EXPECT_NE(kh::read_text(file, "source", "seed"), "player");
    EXPECT_EQ(kh::read_int(file, "challenge_year", 0), team.year);
    EXPECT_FALSE(kh::read_text(file, "surname").empty());
    EXPECT_NE(kh::read_text(file, "surname"), "沈");  // the built-in roster's clan
    EXPECT_EQ(kh::read_text(file, "clan_name"), kh::read_text(file, "surname") + "氏");
    const Json& members = kh::read_array(file, "members");
    ASSERT_EQ(members.size(), 5u);
    std::set<std::string> portraits, names;
    for (const Json& member : members) {
      const int64_t portrait = kh::read_int(member, "person_id", 0);
      const std::string gender = kh::read_text(member, "gender");
      EXPECT_TRUE(portrait >= 1 && portrait <= 50) << portrait;
      EXPECT_TRUE(gender == "male" || gender == "female") << gender;
      genders.insert(gender);
      EXPECT_TRUE(portraits.insert(std::to_string(portrait) + gender).second);
      EXPECT_TRUE(names.insert(kh::read_text(member, "given_name")).second);
      EXPECT_EQ(kh::read_text(member, "surname"), kh::read_text(file, "surname"));
      const int64_t age = kh::read_int(member, "age", 0);
      EXPECT_TRUE(age >= 16 && age < 70) << age;  // alive, and not yet in the years of dying
      const Json& stats = kh::read_object(member, "stats");
      for (const char* stat : kStats) EXPECT_GE(kh::read_real(stats, stat, 0), 1) << stat;
      const Json& skills = kh::read_array(member, "skills");
      EXPECT_EQ(skills.size(), 2u);  // a fighter carries two skills into battle
      for (const Json& ref : skills) {
        const Json skill = kh::SkillCatalog::resolve(ref);
        EXPECT_NE(kh::SkillCatalog::display_name(skill), "未名招式") << kh::read_text(ref, "id");
        // Rivals know only what the rules let a member learn: thresholds are met.
        const int64_t threshold = kh::SkillCatalog::threshold_value(skill);
        EXPECT_GE(kh::read_real(stats, kh::SkillCatalog::threshold_stat(skill), 0), threshold)
            << kh::read_text(ref, "id");
      }
    }
  }
  EXPECT_EQ(genders.size(), 2u);
}

// A rival of decade d stands for a clan founded a year and a half after the player's, grown by
// the rules' own growth by age.
TEST(RivalModel, FollowsTheRulesOfGrowthByAge) {
  const kh::rivals::Model model = kh::rivals::Model::from_json(
      kh::read_object(read_json_file(source_path("tools/data/rivals.json")), "model"));
  EXPECT_NEAR(model.clan_years(1), 8.5, 0.01);
  EXPECT_NEAR(model.clan_years(50), 498.5, 0.01);
  const std::map<int, int> years_of_growth = {{16, 0},  {17, 1},  {29, 13}, {30, 14},
                                              {49, 14}, {50, 14}, {51, 13}, {60, 4}};
  for (const auto& [age, years] : years_of_growth)
    EXPECT_EQ(kh::rivals::growth_years(age), years) << age;
  // A sixteen-year-old of a new clan has the average recruit's stats, whatever its role.
  const kh::rivals::Role role{{0.4, 0.2, 0.2, 0.2}, {1, 0, 0, 0}};
  for (double stat : kh::rivals::member_stats(model, role, 16, 0)) EXPECT_DOUBLE_EQ(stat, 5.5);
  // Growth per stat stays inside the recruits' range of 0.5 to 1.8.
  const auto grown = kh::rivals::member_stats(model, role, 30, 0);
  EXPECT_DOUBLE_EQ(grown[0], 5.5 + 1.8 * 14 + model.cultivation_per_year[0] * 14);
}

// Before tuning, the model's rivals grow as a clan does: steeply over the first decades, then
// slowly, as growth by age has a ceiling and only choosing recruits goes on.
TEST(RivalModel, RivalsGrowWithTheClanTheyStandFor) {
  std::map<int, double> strength;  // mean stat total of a decade's untuned rivals
  std::map<int, int> teams;
  const auto files =
      kh::rivals::generate(read_json_file(source_path("tools/data/rivals.json")),
                           read_json_file(source_path("data/skills/skill_catalog.json")),
                           Json::object());
  for (const auto& file : files) {
    const Json team = Json::parse(file.text);
    if (!team.contains("members")) continue;
    strength[kh::read_int(team, "challenge_year", 0)] += team_total(team);
    teams[kh::read_int(team, "challenge_year", 0)]++;
  }
  for (auto& [year, total] : strength) total /= teams[year];
  EXPECT_GT(strength[20], 1.5 * strength[10]);
  EXPECT_GT(strength[30], strength[20]);
  for (int year = 40; year <= 500; year += 10)
    EXPECT_GT(strength[year], 0.9 * strength[30]) << year;
  double middle = 0, late = 0;
  for (int year = 60; year <= 150; year += 10) middle += strength[year];
  for (int year = 410; year <= 500; year += 10) late += strength[year];
  EXPECT_GT(late, middle);
}

// The tuning written by kinhall_rival_tuning names exactly the shipped teams: none is left
// untuned, and none is tuned that the description no longer makes.
TEST(RivalFiles, TuningNamesEveryTeam) {
  std::set<std::string> tuned, shipped;
  const Json file = read_json_file(source_path("tools/data/rival_tuning.json"));
  for (const auto& [id, tuning] : kh::read_object(file, "teams").items()) {
    tuned.insert(id);
    const kh::rivals::TeamTuning read = kh::rivals::TeamTuning::from_json(tuning);
    EXPECT_EQ(read.to_json(), tuning) << id;  // every value within what the generator takes
  }
  for (const Team& team : shipped_teams()) shipped.insert(kh::read_text(team.file, "id"));
  EXPECT_EQ(tuned, shipped);
}

// The game draws each pool entry through EnemyDecade: with every other id of its decade used
// up, the draw has to load exactly that entry's file.
TEST(RivalFiles, EveryEntryLoadsThroughTheDecadeDraw) {
  kh::testing::GameResources resources;
  const Json entries =
      kh::read_object(read_json_file(source_path("data/enemy/index.json")), "entries");
  for (const auto& [year, pool] : entries.items()) {
    for (const Json& entry : pool) {
      Json used = Json::array();
      for (const Json& other : pool)
        if (other != entry) used.push_back(other["id"]);
      const int challenge = std::stoi(year);
      Json save = {{"world", {{"year", challenge}, {"used_enemy_ids", used}}},
                   {"meta", {{"year", challenge}}},
                   {"clan", {{"surname", "顾"}}},
                   {"enemy", {{"source", "player"}}}};  // a stored harvest is always drawn again
      kh::EnemyDecade::ensure(save);
      const Json& rival = save["enemy"];
      SCOPED_TRACE(kh::read_text(entry, "id"));
      EXPECT_EQ(kh::read_text(rival, "id"), kh::read_text(entry, "id"));
      EXPECT_EQ(kh::read_int(rival, "challenge_year", 0), challenge);
      const Json& members = kh::read_array(rival, "members");
      ASSERT_EQ(members.size(), 5u);
      for (const Json& member : members) {
        const Json& skills = kh::read_array(member, "skills");
        EXPECT_EQ(skills.size(), 2u);  // none was dropped as unknown
        for (const Json& ref : skills) EXPECT_FALSE(kh::SkillCatalog::skill_id(ref).empty());
      }
    }
  }
}
