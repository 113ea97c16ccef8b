// The team selection's decisions over small clans: joining, the loadout's two ways in, presets,
// the readiness hint and what is written back.
#include "screens/pre_battle_team/team_selection.hpp"

#include <gtest/gtest.h>

#include "rules/team_slots.hpp"

namespace kh {
namespace {

// Skill ids are built from the person and a counter: person(2, "female", 2) knows s2_0 and s2_1.
// The default age of 30 keeps a member among the living, while the tests use 80 and 85 for those
// who count as dead.
Json person(int id, const char* gender, int skills, int age = 30) {
  Json known = Json::array();
  for (int i = 0; i < skills; ++i) known.push_back({{"id", "s" + std::to_string(id) + "_" + std::to_string(i)}});
  return {{"person_id", id}, {"gender", gender}, {"given_name", "甲"}, {"age", age}, {"skills", known}};
}

// Year 3 with decade_cleared at -1 means that no decade has been won yet, and the rival already
// belongs to decade 0. Tests overwrite single keys of this record before they load it.
Json clan(std::initializer_list<Json> members) {
  Json record = {{"schema_version", 2},
                 {"clan", {{"surname", "顾"}}},
                 {"world", {{"year", 3}, {"decade_cleared", -1}}},
                 {"enemy", {{"id", "rival"}, {"challenge_year", 10}, {"decade", 0}, {"members", Json::array()}}},
                 {"members", Json::array()}};
  for (const Json& m : members) record["members"].push_back(m);
  return record;
}

// Has the exact shape of a stored slot, so it serves both as input and as the expected value in
// whole-slot comparisons.
Json slot(int id, const char* gender, Json ids = Json::array()) {
  return {{"person_id", id}, {"gender", gender}, {"skill_ids", ids}};
}

TEST(TeamSelection, EnteringDropsTheDeadAndRepairsAnEmptyGender) {
  Json record = clan({person(1, "male", 1), person(2, "female", 0), person(3, "male", 0, 85)});
  // One entry for each case: a gender to fill in, a member dead at 85, a value that is no object,
  // and an empty id among the carried ones.
  record["battle_team"] = {{"slots", {slot(2, "", {"x"}), slot(3, "male"), "junk", slot(1, "male", {"a", "", "b", "c"})}}};
  TeamSelection team;
  team._load_state(record);
  EXPECT_TRUE(team.persists());
  ASSERT_EQ(team.slots().size(), 2u);
  // The gender comes from the member with the same person_id. Person 2 knows no skills, yet "x"
  // stays: carried ids are not checked against the known ones here.
  EXPECT_EQ(team.slots()[0], slot(2, "female", {"x"}));
  // Entering takes the carried ids over without cutting them to two.
  EXPECT_EQ(team.slots()[1], slot(1, "male", {"a", "b", "c"}));
}

TEST(TeamSelection, AnEmptyRecordIsWorkedOnInMemoryOnly) {
  Json record = Json::object();
  TeamSelection team;
  team._load_state(record);
  // With no record behind it the selection still answers questions, but persists() tells the
  // screen not to write.
  EXPECT_FALSE(team.persists());
  EXPECT_TRUE(team.slots().empty());
  EXPECT_EQ(team.readiness_hint(record), "当前出战人数 0/5，仍可出战。");
}

TEST(TeamSelection, JoiningByTheNumberOfSkillsKnown) {
  Json record = clan({person(1, "male", 3), person(2, "female", 2), person(3, "male", 0)});
  TeamSelection team;
  team._load_state(record);
  const Json& members = record["members"];

  // Three known skills exceed the two that can be carried, so the person is held as pending and no
  // slot is made yet. The first two ids are offered as the preselection.
  EXPECT_EQ(team._try_join(members[0]), TeamSelection::Join::NeedsLoadout);
  EXPECT_EQ(team.loadout_preselect(), Json({"s1_0", "s1_1"}));
  // Cancelling has to clear the pending person as well, or a later confirmation could still add
  // them.
  team._on_loadout_cancelled();
  EXPECT_TRUE(team.slots().empty());
  EXPECT_TRUE(team.pending_join().empty());

  EXPECT_EQ(team._try_join(members[1]), TeamSelection::Join::Joined);
  EXPECT_EQ(team.slots()[0], slot(2, "female", {"s2_0", "s2_1"}));
  // The same person cannot take a second slot, although there is still room in the team.
  EXPECT_EQ(team._try_join(members[1]), TeamSelection::Join::Refused);
  EXPECT_EQ(team._try_join(members[2]), TeamSelection::Join::Joined);
  // Only person 3 counts as missing: they joined at once with an empty skill list, while person 2
  // carries two.
  EXPECT_EQ(team._missing_skill_slot_count(), 1);

  EXPECT_EQ(team._try_join(members[0]), TeamSelection::Join::NeedsLoadout);
  // The confirmed ids replace the preselection entirely, and the pending person goes to the end of
  // the team.
  team._on_loadout_confirmed(Json::array({"s1_2"}));
  ASSERT_EQ(team.slots().size(), 3u);
  EXPECT_EQ(team.slots()[2], slot(1, "male", {"s1_2"}));
}

TEST(TeamSelection, AFullTeamRefusesAndAnIdOfZeroNeverJoins) {
  Json record = clan({person(1, "male", 0), person(2, "male", 0), person(3, "male", 0), person(4, "male", 0),
                      person(5, "male", 0), person(6, "male", 0), person(0, "female", 0)});
  TeamSelection team;
  team._load_state(record);
  // Tried while the team is still empty, so the refusal comes from the id of 0 and not from a lack
  // of room.
  EXPECT_EQ(team._try_join(record["members"][6]), TeamSelection::Join::Refused);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(team._try_join(record["members"][i]), TeamSelection::Join::Joined);
  EXPECT_EQ(team._try_join(record["members"][5]), TeamSelection::Join::Refused);
  EXPECT_EQ(team.slots().size(), 5u);
}

TEST(TeamSelection, EditingASlotReplacesItsCarriedSkillsOnlyOnConfirmation) {
  Json record = clan({person(1, "male", 1), person(2, "male", 4)});
  record["battle_team"] = {{"slots", {slot(1, "male", {"s1_0"}), slot(2, "male", {"s2_3"})}}};
  TeamSelection team;
  team._load_state(record);
  // The team has two slots, so index 2 is one past the end and no edit starts.
  EXPECT_FALSE(team._edit_slot(record["members"], 2));
  ASSERT_TRUE(team._edit_slot(record["members"], 0));
  EXPECT_EQ(team.editing_index(), 0);
  // When a slot is edited the preselection is what it carries now, unlike a join, which offers the
  // first skills known.
  EXPECT_EQ(team.loadout_preselect(), Json({"s1_0"}));
  team._on_loadout_cancelled();
  EXPECT_EQ(team.slots()[0], slot(1, "male", {"s1_0"}));
  ASSERT_TRUE(team._edit_slot(record["members"], 0));
  // Confirming an empty list is a real edit: the slot keeps its person and loses its skills.
  // Cancelling, just above, left them alone.
  team._on_loadout_confirmed(Json::array());
  EXPECT_EQ(team.slots()[0], slot(1, "male"));
  EXPECT_EQ(team.editing_index(), -1);
}

TEST(TeamSelection, RemovingIgnoresAnIndexOutsideTheTeam) {
  Json record = clan({person(1, "male", 0), person(2, "male", 0)});
  record["battle_team"] = {{"slots", {slot(1, "male"), slot(2, "male")}}};
  TeamSelection team;
  team._load_state(record);
  EXPECT_FALSE(team._remove_slot(-1));
  EXPECT_FALSE(team._remove_slot(2));
  EXPECT_TRUE(team._remove_slot(0));
  // The remaining slot moves up, so indexes taken before a removal no longer fit.
  EXPECT_EQ(team.slots(), Json({slot(2, "male")}));
}

TEST(TeamSelection, PresetNamesAreTrimmedAndCutByCharacters) {
  struct Case { const char* raw; const char* stored; };
  const Case cases[] = {
      {"  一队  ", "一队"},
      {"\u3000\u3000精锐\u3000", "精锐"},
      {"一二三四五六七八九", "一二三四五六七八"},
      {" ab cd ", "ab cd"},
      {"   ", ""},
      {"\u3000 \u00a0", ""},
  };
  // Ideographic and no-break spaces are trimmed like plain ones, but a space inside a name stays.
  // The limit counts characters, not bytes: nine Chinese characters become eight, which is 24
  // bytes in UTF-8.
  for (const Case& c : cases) EXPECT_EQ(TeamSelection::preset_name(c.raw), c.stored) << c.raw;
}

TEST(TeamSelection, PresetsAreSavedUpToTenAndLoadTheLivingOnly) {
  Json record = clan({person(1, "male", 0), person(2, "female", 0)});
  record["battle_team"] = {{"slots", {slot(1, "male", {"a"}), slot(2, "female")}}};
  TeamSelection team;
  team._load_state(record);
  // The name is blank once trimmed, so nothing is stored and the ten saves below start from an
  // empty list.
  EXPECT_FALSE(team._save_preset("  \u3000 "));
  for (int i = 0; i < TeamSelection::PRESET_CAP; ++i) EXPECT_TRUE(team._save_preset("队" + std::to_string(i)));
  EXPECT_FALSE(team._save_preset("多一个"));
  EXPECT_EQ(team.presets().size(), 10u);
  // A preset holds the slots in full, carried skills included, so loading can restore them without
  // asking for a loadout again.
  EXPECT_EQ(team.presets()[0]["slots"], team.slots());

  // The first member dies: loading leaves them out, but the preset keeps them.
  record["members"][0]["deceased"] = true;
  EXPECT_TRUE(team._apply_preset(record["members"], 0));
  EXPECT_EQ(team.slots(), Json({slot(2, "female")}));
  EXPECT_EQ(team.presets()[0]["slots"].size(), 2u);
  // An age of 80 counts as dead even without the deceased flag. Preset 1 then has nobody left, yet
  // applying it succeeds and empties the team.
  record["members"][1]["age"] = 80;
  EXPECT_TRUE(team._apply_preset(record["members"], 1));
  EXPECT_TRUE(team.slots().empty());
  EXPECT_FALSE(team._save_preset("空队"));

  EXPECT_FALSE(team._apply_preset(record["members"], 10));
  EXPECT_FALSE(team._delete_preset(10));
  EXPECT_TRUE(team._delete_preset(0));
  // Deleting closes the gap: "队1" was second and is now at index 0.
  EXPECT_EQ(team.presets().size(), 9u);
  EXPECT_EQ(team.presets()[0]["name"], "队1");
}

TEST(TeamSelection, TheReadinessHint) {
  struct Case { int slots, missing; const char* hint; };
  const Case cases[] = {
      {0, 0, "当前出战人数 0/5，仍可出战。"},
      {3, 1, "当前出战人数 3/5；1 名人物未携带技能，仍可出战。"},
      {5, 2, "2 名人物未携带技能，仍可出战。"},
      {5, 0, "队伍已就绪，可前往决战。"},
  };
  // Below five members the hint gives the count, with a missing-skill note if needed. A full team
  // drops the count and shows either the note alone or the ready line.
  for (const Case& c : cases) EXPECT_EQ(TeamSelection::_battle_readiness_hint(c.slots, c.missing), c.hint);
}

TEST(TeamSelection, AClearedDecadeHasNoHint) {
  Json record = clan({person(1, "male", 0)});
  record["world"] = {{"year", 7}, {"decade_cleared", 0}};
  TeamSelection team;
  team._load_state(record);
  EXPECT_TRUE(team._is_decade_cleared(record));
  EXPECT_EQ(team.readiness_hint(record), "");
  // No second _load_state here: the year is read from the record passed in. Year 7 lies in decade
  // 0, the cleared one, while year 11 begins decade 1.
  record["world"]["year"] = 11;
  EXPECT_FALSE(team._is_decade_cleared(record));
}

TEST(TeamSelection, PersistingWritesTeamPresetsMembersAndRival) {
  Json record = clan({person(1, "male", 0)});
  record["members"].push_back("not a person");
  record["battle_presets"] = {"junk", {{"name", "甲"}, {"slots", Json::array()}}};
  TeamSelection team;
  team._load_state(record);
  EXPECT_EQ(team._try_join(record["members"][0]), TeamSelection::Join::Joined);
  team._persist(record);
  EXPECT_EQ(team_slots::battle_team_slots(record), Json({slot(1, "male")}));
  EXPECT_EQ(record["battle_presets"], Json({{{"name", "甲"}, {"slots", Json::array()}}}));
  // The stray string was the second entry; writing back keeps the one real member, just as the
  // "junk" preset is gone.
  EXPECT_EQ(record["members"].size(), 1u);
  // The rival drawn on entering is written back as it was read.
  EXPECT_FALSE(team.enemy().empty());
  EXPECT_EQ(record["enemy"], team.enemy());
}

}  // namespace
}  // namespace kh
