// The two kinds of clan the balance table leads through the rules: a typical and a careless one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "careless_clan.hpp"
#include "data/game_data.hpp"
#include "rules/battle_sides.hpp"
#include "rules/clan_people.hpp"
#include "rules/save_record.hpp"
#include "rules/year_end.hpp"
#include "thoughtful_choices.hpp"
#include "typical_clan.hpp"

using kh::Json;

namespace {

// The kinds of what the last settlement completed or brought ("修炼", "学艺", "历练", ...).
void collect_completed(const kh::balance::BalanceClan& clan, std::set<std::string>& kinds) {
  const Json& log = kh::read_object(kh::read_object(clan.record(), "world"), "year_log");
  for (const Json& event : kh::read_array(log, "person_events"))
    kinds.insert(kh::read_text(event, "kind"));
}

// Who the members are, whatever they were sent to do: identity, name and yearly growth.
Json identities(const kh::balance::BalanceClan& clan) {
  Json out = Json::array();
  for (const Json& member : kh::save_record::members(clan.record()))
    out.push_back({member["person_id"], member["gender"], member["given_name"], member["growth"]});
  return out;
}

}  // namespace

TEST(BalanceClans, RecruitAlikeButOnlyTheTypicalClanStudies) {
  kh::testing::GameResources resources;
  kh::balance::TypicalClan typical(7);
  kh::balance::CarelessClan careless(7);
  typical.play_year();
  careless.play_year();
  // The founder and the first year's recruits are the same people, trained differently.
  EXPECT_EQ(identities(careless).size(), 4u);
  EXPECT_EQ(identities(careless), identities(typical));

  std::set<std::string> typical_done, careless_done;
  while (careless.year() < 40) {
    typical.play_year();
    careless.play_year();
    collect_completed(typical, typical_done);
    collect_completed(careless, careless_done);
  }
  EXPECT_TRUE(typical_done.count("学艺"));  // study would show, were it there
  EXPECT_FALSE(careless_done.count("学艺"));
  EXPECT_TRUE(careless_done.count("修炼"));
  EXPECT_TRUE(careless_done.count("历练"));
}

TEST(BalanceClans, TheCarelessClanFieldsItsFirstFiveLivingWithTheirFirstSkills) {
  kh::testing::GameResources resources;
  kh::balance::CarelessClan clan(11);
  while (clan.year() < 70) clan.play_year();  // long enough for the founder to have died
  const Json team = clan.battle_team();
  const auto living = kh::ClanPeople::living_members(kh::save_record::members(clan.record()));
  ASSERT_EQ(team.size(), 5u);
  ASSERT_GE(living.size(), 5u);
  for (size_t i = 0; i < team.size(); ++i) {
    const Json& person = *living[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(team[i]["person_id"], person["person_id"]);
    const std::vector<std::string> known = kh::YearEnd::known_skill_ids(person);
    std::vector<std::string> carried;
    for (const Json& skill : team[i]["skills"]) carried.push_back(kh::read_text(skill, "id"));
    EXPECT_EQ(carried, std::vector<std::string>(known.begin(),
                                                known.begin() + std::min<size_t>(2, known.size())));
  }
}

// What a thoughtful player sends a member to do, read from the member and the clan's library.
TEST(ThoughtfulChoices, StudyWhatItWouldCarryElseTrainTheStatItStrikesWith) {
  kh::testing::GameResources resources;
  auto member = [](double strength, const std::vector<std::string>& skill_ids) {
    Json skills = Json::array();
    for (const std::string& id : skill_ids) skills.push_back({{"id", id}});
    return Json{{"stats", {{"力", strength}, {"技", 4}, {"体", 5}, {"心", 6}}},
                {"growth", {{"力", 0.5}, {"技", 0.7}, {"体", 1.6}, {"心", 0.9}}},
                {"skills", skills}};
  };
  const std::vector<std::string> slash = {"force_basic_slash"};
  const Json library = {{"force_basic_slash", true}, {"force_steady_strike", true}};
  const Json none = Json::object();
  struct Case {
    const char* what;
    Json member;
    const Json& library;
    int64_t year;
    Json expected;
  };
  const Case cases[] = {
      {"a deeper striking skill its 力 opens", member(12, slash), library, 4,
       {{"type", "学艺"}, {"years_left", 2}, {"skill_id", "force_steady_strike"}}},
      {"nothing to learn yet: its striking stat", member(11, slash), library, 4,
       {{"type", "修炼"}, {"years_left", 1}, {"stat", "力"}}},
      {"nothing to learn in an expedition year", member(11, slash), library, 9,
       {{"type", "历练"}, {"years_left", 3}}},
      {"knowing none, whatever it can learn", member(3, {}), library, 4,
       {{"type", "学艺"}, {"years_left", 2}, {"skill_id", "force_basic_slash"}}},
      {"no skill to strike with: the fastest-growing stat", member(3, {}), none, 4,
       {{"type", "修炼"}, {"years_left", 1}, {"stat", "体"}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kh::balance::thoughtful_action(c.member, c.library, c.year), c.expected) << c.what;
  // Into battle: the deepest striking skill first, then the deepest of the rest.
  EXPECT_EQ(kh::balance::carried_skill_ids(member(12, {"force_iron_fist", "force_basic_slash",
                                                       "force_steady_strike"})),
            (std::vector<std::string>{"force_steady_strike", "force_iron_fist"}));
}

TEST(ThoughtfulChoices, RecruitWhileFewAreYoung) {
  auto clan = [](int young, int old) {
    Json members = Json::array();
    for (int i = 0; i < young; ++i) members.push_back({{"age", 20}, {"action", "可行动"}});
    for (int i = 0; i < old; ++i) members.push_back({{"age", 45}, {"action", "可行动"}});
    return members;
  };
  using kh::balance::BalanceClan;
  EXPECT_TRUE(BalanceClan::wants_recruit(clan(1, 0), 1));   // fewer than five young: every point
  EXPECT_TRUE(BalanceClan::wants_recruit(clan(4, 3), 2));
  EXPECT_TRUE(BalanceClan::wants_recruit(clan(5, 0), 3));   // then one a year, with its first point
  EXPECT_FALSE(BalanceClan::wants_recruit(clan(5, 0), 2));
  EXPECT_FALSE(BalanceClan::wants_recruit(clan(6, 0), 3));  // enough young members
  EXPECT_FALSE(BalanceClan::wants_recruit(clan(1, 0), 0));  // no point left
}
