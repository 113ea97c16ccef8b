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
