// The team selection screen as the player meets it: joining through its rows and the loadout,
// presets through the save file, the decade's cleared state, Esc and its layers.
#include "screens/pre_battle_team/pre_battle_team_screen.hpp"

#include "engine/button.hpp"
#include "engine/line_edit.hpp"
#include "kit/popups/person_detail_popup.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "screens/pre_battle_team/pre_battle_enemy_intel.hpp"
#include "screens/pre_battle_team/pre_battle_loadout.hpp"
#include "screens/shared/member_filter_bar.hpp"
#include "screens/year_fixture.hpp"

namespace kh::testing::yearly {
namespace {

constexpr std::string_view kTeam = screen_name::kPreBattleTeam;

// The battle screen is not built yet: a blank one stands in for it.
class BattleStandIn final : public Screen {};

Json knowing(int id, const std::string& gender, const std::string& name, int skills, int age = 20) {
  Json known = Json::array();
  for (int i = 0; i < skills; ++i) known.push_back({{"id", "s" + std::to_string(id) + "_" + std::to_string(i)}});
  return member(id, gender, name, {{"skills", known}, {"age", age}});
}

class PreBattleTeam : public YearScreens {
 protected:
  PreBattleTeam() { h.tree().register_screen(screen_name::kBattle, [] { return std::make_unique<BattleStandIn>(); }); }

  PreBattleTeamScreen& team_screen() { return dynamic_cast<PreBattleTeamScreen&>(*h.tree().current_screen()); }
  const TeamSelection& model() { return team_screen().model(); }
  bool is_open(std::string_view name) { return named(name) != nullptr; }
  // Presses "加入" on the row of the member named so.
  void join(const std::string& given_name) {
    for (Control* row : all_named("roster_row")) {
      if (row->find_as<Control>("row_name")->displayed_text() != "顾" + given_name) continue;
      ASSERT_TRUE(h.press(*row->find_as<Control>("join_zone")));
      h.frame();
      return;
    }
    FAIL() << given_name;
  }
};

TEST_F(PreBattleTeam, AThreeSkillJoinWaitsForTheLoadoutAndItsCrossWritesNothing) {
  write_save((clan_at(3, Json::array({knowing(1, "male", "云", 3), knowing(2, "female", "兰", 2)}))));
  open(kTeam);
  const std::string entered = read_file(save.slot_path()).value_or("");
  join("云");
  ASSERT_TRUE(is_open("pre_battle_loadout"));
  press("×");
  h.frame();
  EXPECT_FALSE(is_open("pre_battle_loadout"));
  EXPECT_TRUE(model().slots().empty());
  EXPECT_EQ(read_file(save.slot_path()).value_or(""), entered);
  // Two skills join at once, carrying both, and are saved.
  join("兰");
  ASSERT_EQ(saved()["battle_team"]["slots"].size(), 1u);
  EXPECT_EQ(saved()["battle_team"]["slots"][0]["skill_ids"], Json({"s2_0", "s2_1"}));
  EXPECT_TRUE(shows("已选择"));
  EXPECT_TRUE(shows("出战队伍 1/5"));
}

TEST_F(PreBattleTeam, EnteringRepairsAnEmptyGenderAndSavesIt) {
  Json record = (clan_at(3, Json::array({knowing(4, "female", "兰", 0)})));
  record["battle_team"] = {{"slots", {{{"person_id", 4}, {"gender", ""}, {"skill_ids", Json::array()}}}}};
  write_save(record);
  open(kTeam);
  EXPECT_EQ(saved()["battle_team"]["slots"][0]["gender"], "female");
  EXPECT_TRUE(shows("当前出战人数 1/5；1 名人物未携带技能，仍可出战。"));
}

TEST_F(PreBattleTeam, AnEmptyTeamCanFight) {
  write_save((clan_at(3, Json::array({knowing(1, "male", "云", 0)}))));
  open(kTeam);
  EXPECT_TRUE(shows("当前出战人数 0/5，仍可出战。"));
  ASSERT_FALSE(button("cta_button")->disabled());
  press("cta_button");
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kBattle);
  EXPECT_TRUE(saved()["battle_team"]["slots"].empty());
}

TEST_F(PreBattleTeam, WithoutASaveNothingIsWrittenAndTheBattleStillOpens) {
  open(kTeam);
  press("cta_button");
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kBattle);
  EXPECT_FALSE(save_exists());
}

// A save that cannot be read stays as it is: no team alone replaces it, so "继续" never loads one.
TEST_F(PreBattleTeam, ADamagedSaveIsNeverReplaced) {
  ASSERT_TRUE(save.ensure_dir());
  ASSERT_TRUE(write_file_atomic(save.slot_path(), "{\"members\": [").ok);
  open(kTeam);
  EXPECT_TRUE(shows("当前出战人数 0/5，仍可出战。"));
  press("cta_button");
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kBattle);
  EXPECT_EQ(saved_text(), "{\"members\": [");
}

TEST_F(PreBattleTeam, APresetRoundTripsThroughTheSaveFile) {
  write_save((clan_at(3, Json::array({knowing(1, "male", "云", 1), knowing(2, "female", "兰", 0)}))));
  open(kTeam);
  join("云");
  join("兰");
  press("save_preset_button");
  h.frame();
  auto* field = dynamic_cast<LineEdit*>(named("preset_name_field"));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->placeholder_label().visible());
  EXPECT_TRUE(named("preset_save_veil") != nullptr);  // nothing typed: "保存" is veiled
  ASSERT_TRUE(h.press(*field));
  h.type_text("\u3000甲队 ");
  h.frame();
  EXPECT_TRUE(shows("4/8"));
  EXPECT_EQ(named("preset_save_veil"), nullptr);
  press("preset_save");
  h.frame();
  EXPECT_EQ(named("preset_card"), nullptr);
  ASSERT_EQ(saved()["battle_presets"].size(), 1u);
  EXPECT_EQ(saved()["battle_presets"][0]["name"], "甲队");
  press("remove_button");
  h.frame();
  press("remove_button");
  h.frame();
  EXPECT_TRUE(saved()["battle_team"]["slots"].empty());

  // A new entry reads the preset back from the file and loads it as the team.
  save.current() = Json::object();
  open(kTeam);
  press("load_preset_button");
  h.frame();
  EXPECT_TRUE(shows("预设队伍 1/10"));
  EXPECT_TRUE(shows("2人"));
  press("preset_load");
  h.frame();
  ASSERT_EQ(saved()["battle_team"]["slots"].size(), 2u);
  EXPECT_EQ(saved()["battle_team"]["slots"][0]["skill_ids"], Json({"s1_0"}));
  EXPECT_TRUE(shows("出战队伍 2/5"));
}

TEST_F(PreBattleTeam, APresetOfTheDeadLoadsAsAnEmptyTeamAndIsSaved) {
  Json record = clan_at(3, Json::array({knowing(1, "male", "云", 0), knowing(2, "female", "兰", 0, 85)}));
  record["battle_team"] = {{"slots", {{{"person_id", 1}, {"gender", "male"}, {"skill_ids", Json::array()}}}}};
  const Json gone = {{"person_id", 2}, {"gender", "female"}};
  record["battle_presets"] = Json::array({{{"name", "旧队"}, {"slots", Json::array({gone})}}});
  write_save(record);
  open(kTeam);
  ASSERT_EQ(saved()["battle_team"]["slots"].size(), 1u);
  press("load_preset_button");
  h.frame();
  press("preset_load");
  h.frame();
  EXPECT_TRUE(saved()["battle_team"]["slots"].empty());
  EXPECT_EQ(saved()["battle_presets"][0]["slots"].size(), 1u);  // the preset keeps its member
  EXPECT_TRUE(shows("出战队伍 0/5"));
}

TEST_F(PreBattleTeam, ClearedInYearSevenTheNextRivalIsFourYearsAwayAndTheCallToActionIsOff) {
  Json record = (clan_at(7, Json::array({knowing(1, "male", "云", 0)})));
  record["world"]["decade_cleared"] = 0;
  write_save(record);
  open(kTeam);
  EXPECT_TRUE(shows("已击败本轮对手，下轮对手将在4年后刷新"));
  EXPECT_EQ(dynamic_cast<Label*>(shown("已击败本轮对手，下轮对手将在4年后刷新"))->font_size(), 38);  // the bar's size
  EXPECT_EQ(named("intel_button"), nullptr);
  EXPECT_EQ(named("readiness_hint")->displayed_text(), "");
  EXPECT_TRUE(button("cta_button")->disabled());
  press("cta_button");
  h.frame();
  EXPECT_EQ(screen_name(), kTeam);

  // Year 11 is the next decade: entering draws its rival, and "出战" is on again.
  Json next = saved();
  ASSERT_EQ(next["enemy"]["decade"], 0);
  next["world"]["year"] = 11;
  next["meta"]["year"] = 11;
  write_save(next);
  open(kTeam);
  EXPECT_EQ(saved()["enemy"]["decade"], 1);
  EXPECT_EQ(saved()["enemy"]["challenge_year"], 20);
  EXPECT_NE(named("intel_button"), nullptr);
  EXPECT_FALSE(button("cta_button")->disabled());
  EXPECT_NE(named("readiness_hint")->displayed_text(), "");
}

// The roster's filter bar: 全部 and 关注 with their counts, and the 属性 and 顺序 menus over the
// panels, starting from 体 high to low at every entry. The view is never saved, and Esc with a
// menu open leaves the screen.
TEST_F(PreBattleTeam, TheRosterFiltersAndSortsThroughItsMenus) {
  auto with = [](int id, const std::string& name, int power, int body, bool followed = false) {
    return member(id, "male", name,
                  {{"stats", {{"力", power}, {"技", 5}, {"体", body}, {"心", 5}}}, {"followed", followed}});
  };
  write_save(clan_at(3, Json::array({with(1, "甲", 9, 3), with(2, "乙", 1, 9, true), with(3, "丙", 5, 6),
                                     member(4, "male", "丁", {{"age", 85}})})));
  open(kTeam);
  const std::string entered = read_file(save.slot_path()).value_or("");
  auto order = [this] {
    std::vector<std::string> names;
    for (Control* row : all_named("row_name")) names.emplace_back(row->displayed_text());
    return names;
  };
  auto pick = [this](int drop, std::string_view option) {
    press(("sort_drop_" + std::to_string(drop)).c_str());
    settle();
    ASSERT_TRUE(team_screen().filter_bar().menu_open());
    // Pressed where it is drawn: the menu must lie above the roster to take the press.
    ASSERT_TRUE(h.press(*Harness::find_shown_text_in(*named("popup_layer"), option)));
    h.frame();
    EXPECT_FALSE(team_screen().filter_bar().menu_open());
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"顾乙", "顾丙", "顾甲"}));
  EXPECT_TRUE(shows("全部 3"));
  EXPECT_TRUE(shows("关注 1"));
  EXPECT_TRUE(shows("属性：体"));
  EXPECT_TRUE(shows("顺序：高→低"));

  pick(1, "力");
  EXPECT_TRUE(shows("属性：力"));
  EXPECT_EQ(order(), (std::vector<std::string>{"顾甲", "顾丙", "顾乙"}));
  pick(2, "低→高");
  EXPECT_TRUE(shows("顺序：低→高"));
  EXPECT_EQ(order(), (std::vector<std::string>{"顾乙", "顾丙", "顾甲"}));
  press("filter_tab_1");
  h.frame();
  EXPECT_EQ(order(), (std::vector<std::string>{"顾乙"}));
  EXPECT_EQ(read_file(save.slot_path()).value_or(""), entered);

  press("sort_drop_1");
  settle();
  ASSERT_TRUE(team_screen().filter_bar().menu_open());
  escape();
  h.frame();
  EXPECT_EQ(screen_name(), kHome);
  open(kTeam);
  EXPECT_EQ(team_screen().filter_bar().view().filter_tab, TAB_ALL);
  EXPECT_EQ(order(), (std::vector<std::string>{"顾乙", "顾丙", "顾甲"}));
}

TEST_F(PreBattleTeam, TheReadinessHintShowsClearOfTheCallToAction) {
  write_save((clan_at(3, Json::array())));
  open(kTeam);
  const Rect hint = named("readiness_hint")->global_rect();
  const Rect cta = named("cta_button")->global_rect();
  EXPECT_TRUE(hint.y >= cta.y + cta.h || hint.y + hint.h <= cta.y);
}

// Saving rebuilds the members' list: the card shown again after the follow toggle reads the
// person afresh, not through the reference it was handed before the save.
TEST_F(PreBattleTeam, FollowingFromTheDetailCardSavesAndShowsTheStar) {
  write_save((clan_at(3, Json::array({knowing(1, "male", "云", 1)}))));
  open(kTeam);
  press("row_tap");
  h.frame();
  ASSERT_TRUE(is_open("PersonDetailPopup"));
  press("FollowToggle");
  h.frame();
  EXPECT_EQ(saved()["members"][0]["followed"], true);
  EXPECT_TRUE(shows("已关注"));
  press("FollowToggle");
  h.frame();
  EXPECT_EQ(saved()["members"][0]["followed"], false);
  EXPECT_FALSE(shows("已关注"));
}

TEST_F(PreBattleTeam, EscClosesTheInnermostLayerThenGoesHome) {
  const Json skills = Json::array({{{"id", "force_basic_slash"}}, {{"id", "force_heavy_fist"}}, {{"id", "force_iron_fist"}}});
  write_save((clan_at(3, Json::array({member(1, "male", "云", {{"skills", skills}})}))));
  open(kTeam);
  press("row_tap");
  h.frame();
  ASSERT_TRUE(is_open("PersonDetailPopup"));
  settle();
  press("SkillCard");
  settle();
  const SkillDetailPopup& skill = dynamic_cast<PersonDetailPopup*>(named("PersonDetailPopup"))->skill_popup();
  ASSERT_TRUE(skill.visible());
  escape();
  h.frame();
  EXPECT_FALSE(skill.visible());
  ASSERT_TRUE(is_open("PersonDetailPopup"));
  escape();
  h.frame();
  EXPECT_FALSE(is_open("PersonDetailPopup"));
  press("intel_button");
  h.frame();
  ASSERT_TRUE(is_open("pre_battle_enemy_intel"));
  escape();
  h.frame();
  EXPECT_FALSE(is_open("pre_battle_enemy_intel"));
  join("云");
  ASSERT_TRUE(is_open("pre_battle_loadout"));
  escape();
  h.frame();
  EXPECT_FALSE(is_open("pre_battle_loadout"));
  EXPECT_TRUE(model().slots().empty());  // the pending member did not join
  press("load_preset_button");
  h.frame();
  ASSERT_TRUE(is_open("preset_card"));
  escape();
  h.frame();
  EXPECT_FALSE(is_open("preset_card"));
  EXPECT_EQ(screen_name(), kTeam);
  escape();
  h.frame();
  EXPECT_EQ(screen_name(), kHome);
}

TEST_F(PreBattleTeam, TheIntelPopupsEscClosesItsSkillCardFirst) {
  write_save((clan_at(3, Json::array())));
  open(kTeam);
  // Entering drew the decade's rival into the record.
  const std::string rival = read_text(model().enemy(), "clan_name");
  ASSERT_FALSE(rival.empty());
  EXPECT_EQ(named("rival_name")->displayed_text(), rival);
  press("intel_button");
  h.frame();
  EXPECT_EQ(all_named("rival_row").size(), 5u);
  press("rival_skill");
  h.frame();
  auto* intel = dynamic_cast<PreBattleEnemyIntel*>(named("pre_battle_enemy_intel"));
  ASSERT_NE(intel, nullptr);
  ASSERT_TRUE(intel->skill_popup()->is_open());
  escape();
  h.frame();
  EXPECT_FALSE(intel->skill_popup()->is_open());
  EXPECT_TRUE(intel->is_open());
  escape();
  h.frame();
  EXPECT_FALSE(intel->is_open());
  EXPECT_EQ(screen_name(), kTeam);

  // close() always closes: the skill card goes with the pop-up.
  press("intel_button");
  h.frame();
  press("rival_skill");
  h.frame();
  ASSERT_TRUE(intel->skill_popup()->is_open());
  intel->close();
  h.frame();
  EXPECT_FALSE(intel->is_open());
  EXPECT_FALSE(intel->skill_popup()->is_open());
}

}  // namespace
}  // namespace kh::testing::yearly
