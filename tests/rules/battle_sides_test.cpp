// Both sides of the battle as the save record gives them.
#include "rules/battle_sides.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "rules/catalog_fixture.hpp"
#include "rules/people_fixture.hpp"
#include "rules/skill_catalog.hpp"

namespace kh::testing {
namespace {

using namespace battle_sides;

// A clan member knowing the given skills.
Json fighter_person(int id, const std::string& gender, const std::string& given,
                    const std::vector<std::string>& skills, Json extra = Json::object()) {
  // The base record comes from the people fixture; the fields set after it replace whatever it
  // holds under the same keys.
  Json known = person(id, gender);
  known["given_name"] = given;
  known["skills"] = skill_refs(skills);
  // The extra pairs go in last, so they win over everything above: {"surname", nullptr} leaves
  // member 6 with a null surname, whatever the base record had.
  for (auto& [key, value] : extra.items()) known[key] = value;
  return known;
}

// With the default empty id list the slot names a person but no skills, which leaves the choice of
// skills to the member's own list.
Json slot(int id, const std::string& gender, Json ids = Json::array()) {
  return {{"person_id", id}, {"gender", gender}, {"skill_ids", std::move(ids)}};
}

std::vector<std::string> names(const Json& side) {
  std::vector<std::string> out;
  for (const Json& fighter : side) out.push_back(fighter["name"]);
  return out;
}

std::vector<std::string> skill_ids(const Json& fighter) {
  std::vector<std::string> out;
  for (const Json& skill : fighter["skills"]) out.push_back(read_text(skill, "id"));
  return out;
}

// catalog_ stands before members, so the resource folder already points at the test catalogue
// while the records are built, and it is put back after they are destroyed.
class BattleSides : public ::testing::Test {
 protected:
  FixtureCatalog catalog_;
  // Six of the seven are living, one more than a side holds, so member 7 shows where the side is
  // cut. Member 1 knows three skills, one more than a fighter carries.
  Json members = Json::array({
      fighter_person(1, "male", "一", {"force_basic_slash", "heart_magic_bolt", "body_mountain_shake"}),
      fighter_person(2, "female", "二", {"tech_borrow_strength"}),
      fighter_person(3, "male", "三", {}, {{"deceased", true}}),
      fighter_person(4, "male", "四", {"heart_magic_bolt"}),
      fighter_person(5, "female", "五", {}),
      fighter_person(6, "male", "六", {}, {{"surname", nullptr}}),
      fighter_person(7, "female", "七", {}),
  });
};

TEST_F(BattleSides, SlotMembersFirstInSlotOrderThenTheLivingInSaveOrder) {
  // The dead slot member is skipped; the side fills up after the slot members.
  const Json side =
      _player_fighters(Json::array({slot(4, "male"), slot(3, "male"), "not a slot", slot(2, "")}), members, "顾");
  // The blank gender in the last slot still finds member 2. The three places left go to 1, 5 and
  // 6: members already placed by a slot are passed over, and 7 comes too late.
  EXPECT_EQ(names(side), (std::vector<std::string>{"顾四", "顾二", "顾一", "顾五", "顾六"}));
  // A member without a surname of its own takes the clan's.
  EXPECT_EQ(side[4]["surname"], "顾");
}

TEST_F(BattleSides, AnEmptyTeamGivesTheFirstFiveLivingWithTheirOwnFirstTwoSkills) {
  const Json side = _player_fighters(Json::array(), members, "顾");
  EXPECT_EQ(names(side), (std::vector<std::string>{"顾一", "顾二", "顾四", "顾五", "顾六"}));
  EXPECT_EQ(skill_ids(side[0]), (std::vector<std::string>{"force_basic_slash", "heart_magic_bolt"}));
  // Member 5 knows no skill and still takes its place, with an empty list.
  EXPECT_TRUE(side[3]["skills"].empty());
}

TEST_F(BattleSides, SlotIdsAreCarriedAsTheyStandAndEmptyOnesMeanTheMembersOwn) {
  const Json side = _player_fighters(
      Json::array({slot(1, "male", {"", ""}), slot(2, "female", {"no_such_skill", "force_basic_slash", "x"})}), members, "顾");
  // Two blank ids count as no choice at all, so the slot falls back to the member's first two
  // skills.
  EXPECT_EQ(skill_ids(side[0]), (std::vector<std::string>{"force_basic_slash", "heart_magic_bolt"}));
  // Not checked against the member's own skills; an unknown id still arms a bare skill.
  EXPECT_EQ(skill_ids(side[1]), (std::vector<std::string>{"no_such_skill", "force_basic_slash"}));
  // The whole record is compared: an unknown id must carry the empty icon and no other key.
  EXPECT_EQ(side[1]["skills"][0], (Json{{"icon", ""}, {"id", "no_such_skill"}}));
  EXPECT_EQ(SkillCatalog::display_name(side[1]["skills"][1]), "基础斩");
}

TEST_F(BattleSides, SixSlotsGiveFiveFightersAndAMemberTwiceFightsTwice) {
  const Json slots = Json::array(
      {slot(1, "male"), slot(1, "male"), slot(2, "female"), slot(4, "male"), slot(5, "female"), slot(7, "female")});
  // Slots are not checked for repeats, unlike the filling up after them: member 1 takes two
  // places, and the sixth slot, member 7, falls past the limit of five.
  EXPECT_EQ(names(_player_fighters(slots, members, "顾")),
            (std::vector<std::string>{"顾一", "顾一", "顾二", "顾四", "顾五"}));
}

TEST_F(BattleSides, TheFighterRecord) {
  Json person = fighter_person(9, "female", "九", {"force_basic_slash"});
  // Json equality holds 9 and 9.0 to be equal, so it is the text "9-female" below that shows the
  // id became a whole number. The age is cut, not rounded: 33.6 gives 33.
  person["person_id"] = 9.0;
  person["age"] = 33.6;
  person["stats"] = {{"str", 7}, {"技", 3.5}};
  EXPECT_EQ(_fighter_from_person(person, Json::array(), "顾"),
            (Json{{"id", "9-female"},
                  {"person_id", 9},
                  {"name", "顾九"},
                  {"surname", "顾"},
                  {"given_name", "九"},
                  {"gender", "female"},
                  {"age", 33},
                  {"stats", {{"力", 7.0}, {"技", 3.5}, {"体", 0.0}, {"心", 0.0}}},
                  {"skills", {SkillCatalog::resolve(Json{{"id", "force_basic_slash"}})}},
                  {"acted", false}}));
  // The id joins the fields as the record has them, so nothing but the dash is left, while the
  // gender field itself falls back to male.
  const Json bare = _fighter_from_person(Json::object(), Json::array(), "沈");
  EXPECT_EQ(bare["id"], "-");
  EXPECT_EQ(bare["gender"], "male");
  EXPECT_EQ(bare["age"], 16);
  EXPECT_EQ(bare["name"], "沈");
}

TEST_F(BattleSides, TheRivalSideTakesItsFirstFiveRecords) {
  Json enemy = {{"surname", ""}, {"members", Json::array({"not a person"})}};
  for (const char* given : {"甲", "乙", "丙", "丁", "戊", "己"})
    enemy["members"].push_back(fighter_person(40, "male", given, {"force_basic_slash"}, {{"surname", "沈"}}));
  // Index 1 is 甲, behind the stray text. With its own surname gone and the side's blank, it must
  // still come out as 沈甲.
  enemy["members"][1].erase("surname");
  const Json side = _enemy_fighters(enemy);
  // The stray text uses up no place, and the shared id 40 does not merge the fighters; 己 is the
  // sixth and drops out.
  EXPECT_EQ(names(side), (std::vector<std::string>{"沈甲", "沈乙", "沈丙", "沈丁", "沈戊"}));
  EXPECT_TRUE(_enemy_fighters(Json::object()).empty());
}

}  // namespace
}  // namespace kh::testing
