// The action arrangement screen, driven through its real buttons and read back from the save
// file and the node tree.
#include <filesystem>

#include "core/log.hpp"
#include "engine/picture.hpp"
#include "kit/portrait/portrait_framed.hpp"
#include "screens/action_arrangement/action_fixture.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "support/text_ink.hpp"

namespace kh::testing {
namespace {

const Json kStarter = {{"id", "force_basic_slash"}};  // 开山式, threshold 0
const Json kOther = {{"id", "force_break_formation"}};  // 破阵式, threshold 0

TEST_F(ActionScreenTest, FollowedMemberIsProposedAndThePickerListsTheOthers) {
  open(clan({member(1, "male", "甲"), member(2, "female", "乙", {{"followed", true}}), member(3, "male", "丙")}));
  EXPECT_TRUE(shows("顾乙"));
  EXPECT_FALSE(shows("顾甲"));
  press_button("更换人物");
  ASSERT_TRUE(member_picker()->visible());
  EXPECT_EQ(count_named("member_row"), 2);
  EXPECT_TRUE(shows("顾甲"));
  EXPECT_TRUE(shows("顾丙"));
  EXPECT_TRUE(shows("全部 2"));
  EXPECT_TRUE(shows("关注 0"));
}

TEST_F(ActionScreenTest, EachActionWritesExactlyItsRecord) {
  open(clan({member(1, "male", "甲", {{"skills", {kStarter}}}), member(2, "male", "乙", {{"skills", {kOther}}}),
             member(3, "male", "丙")}));
  // 甲: 修炼 with the third tile.
  press("stat_tile_体");
  confirm_arrangement();
  EXPECT_EQ(saved_member(0)["action"], (Json{{"type", "修炼"}, {"years_left", 1}, {"stat", "体"}}));
  // 乙 is proposed next; 学艺 of 开山式, which the library holds through 甲.
  ASSERT_TRUE(shows("顾乙"));
  choose_study("开山式");
  confirm_arrangement();
  EXPECT_EQ(saved_member(1)["action"], (Json{{"type", "学艺"}, {"years_left", 2}, {"skill_id", "force_basic_slash"}}));
  // 丙: 历练, the last point; the record holds nothing more.
  press("action_card_expedition");
  confirm_arrangement();
  EXPECT_EQ(saved_member(2)["action"], (Json{{"type", "历练"}, {"years_left", 3}}));
}

TEST_F(ActionScreenTest, AConfirmationSpendsAPointAndProposesTheNext) {
  open(clan({member(1, "male", "甲"), member(2, "male", "乙"), member(3, "female", "丙", {{"followed", true}})}));
  press("action_card_study");
  press("action_card_cultivate");
  press("stat_tile_心");
  ASSERT_TRUE(shows("顾丙"));
  confirm_arrangement();
  const Json world = saved()["world"];
  EXPECT_EQ(world["action_points"], 2);
  EXPECT_EQ(world["season"], "夏");
  EXPECT_EQ(world["year"], 7);  // nothing else of the world is written
  EXPECT_EQ(saved()["meta"].value("season", ""), "");
  EXPECT_TRUE(shows("行动 2"));
  EXPECT_TRUE(shows("夏"));
  EXPECT_EQ(count_named("orb_left"), 2);
  EXPECT_EQ(count_named("orb_spent"), 1);
  // The followed member is busy now: the first free one comes next; card and stat stay.
  EXPECT_TRUE(shows("顾甲"));
  confirm_arrangement();
  EXPECT_EQ(saved_member(0)["action"]["stat"], "心");
  // On 学艺 the option panel offers its button again.
  press("action_card_study");
  EXPECT_NE(button("选择技能"), nullptr);
  EXPECT_FALSE(confirm_enabled());
}

TEST_F(ActionScreenTest, TheLastPointLeadsHome) {
  open(clan({member(1, "male", "甲"), member(2, "male", "乙")}, 1));
  confirm_arrangement();
  EXPECT_EQ(saved()["world"]["action_points"], 0);
  EXPECT_EQ(saved()["world"]["season"], "冬");
  EXPECT_EQ(screen_name(), screen_name::kCultivationHome);
}

TEST(ActionScreenAlone, WithoutAHomeTheEngineLogsAndTheScreenStays) {
  Harness bare;  // knows only this screen
  SaveManager save;
  services().provide<SaveManager>(&save);
  save.current() = clan({member(1, "male", "甲")}, 1);
  bare.tree().register_screen(screen_name::kActionArrangement, [] { return std::make_unique<ActionArrangementScreen>(); });
  bare.open(screen_name::kActionArrangement);
  log::Capture log;
  bare.key(SDLK_ESCAPE);
  bare.frame();
  EXPECT_TRUE(log.contains("cultivation_home"));
  EXPECT_EQ(bare.tree().current_screen_name(), screen_name::kActionArrangement);
  services().provide<SaveManager>(nullptr);
}

TEST_F(ActionScreenTest, ChangingTheMemberClearsTheSkillButKeepsCardAndStat) {
  open(clan({member(1, "male", "甲", {{"skills", {kStarter}}}), member(2, "male", "乙")}));
  press("stat_tile_技");
  choose_study("破阵式");  // not in the library: nothing is picked
  EXPECT_TRUE(skill_picker()->visible());
  escape();
  // 乙 may study 开山式 (甲 knows it).
  press_button("更换人物");
  settle();
  press_text("选择");
  ASSERT_TRUE(shows("顾乙"));
  choose_study("开山式");
  EXPECT_TRUE(shows("更换技能"));
  EXPECT_TRUE(confirm_enabled());
  press_button("更换人物");
  settle();
  press_text("选择");
  ASSERT_TRUE(shows("顾甲"));
  EXPECT_NE(button("选择技能"), nullptr);
  EXPECT_FALSE(shows("更换技能"));
  EXPECT_FALSE(confirm_enabled());
  press("action_card_cultivate");
  confirm_arrangement();
  EXPECT_EQ(saved_member(0)["action"]["stat"], "技");
}

TEST_F(ActionScreenTest, ChosenSkillSurvivesACardRoundTrip) {
  open(clan({member(1, "male", "甲"), member(2, "male", "乙", {{"skills", {kStarter}}})}));
  choose_study("开山式");
  press("action_card_cultivate");
  press("action_card_study");
  EXPECT_TRUE(shows("开山式"));
  EXPECT_TRUE(confirm_enabled());
}

TEST_F(ActionScreenTest, ConfirmationIsAllowedExactlyWhenTheRulesSay) {
  const Json five_skills = {{"skills", Json::array({{{"id", "force_basic_slash"}}, {{"id", "force_break_formation"}},
                                                    {{"id", "force_heavy_fist"}}, {{"id", "force_find_opening"}},
                                                    {{"id", "force_take_opening"}}})}};
  struct Case {
    const char* what;
    Json record;
    const char* card;
    bool pick_skill;
    bool enabled;
  };
  const Case cases[] = {
      {"修炼", clan({member(1, "male", "甲")}), "action_card_cultivate", false, true},
      {"历练", clan({member(1, "male", "甲")}), "action_card_expedition", false, true},
      {"学艺 without a skill", clan({member(1, "male", "甲")}), "action_card_study", false, false},
      {"学艺 with a skill", clan({member(1, "male", "甲"), member(2, "male", "乙", {{"skills", {kStarter}}})}),
       "action_card_study", true, true},
      {"学艺 for a member of five skills", clan({member(1, "male", "甲", five_skills)}), "action_card_study", true,
       false},
      {"no point left", clan({member(1, "male", "甲")}, 0), "action_card_cultivate", false, false},
      {"nobody free", clan({member(1, "male", "甲", {{"action", {{"type", "修炼"}, {"years_left", 1}}}})}),
       "action_card_cultivate", false, false},
      {"only the dead", clan({member(1, "male", "甲", {{"deceased", true}})}), "action_card_expedition", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save.current() = Json::object();
    open(c.record);
    press(c.card);
    if (c.pick_skill) {
      press_button("选择技能");
      settle();
      press_text("开山式");
    }
    EXPECT_EQ(confirm_enabled(), c.enabled);
    // A disabled call-to-action opens nothing.
    press("confirm_button");
    EXPECT_EQ(named("confirm_popup") != nullptr, c.enabled);
  }
}

TEST_F(ActionScreenTest, FollowToggleSavesAtOnceAndKeepsThePerson) {
  open(clan({member(1, "male", "甲"), member(2, "male", "乙")}));
  press_button("查看详情");
  ASSERT_TRUE(named("FollowToggle"));
  press("FollowToggle");
  EXPECT_EQ(saved_member(0)["followed"], true);
  EXPECT_TRUE(shows("顾甲"));
  // 乙 followed from the picker: saved, and still 甲 is shown.
  escape();
  press_button("更换人物");
  settle();
  press("follow_toggle");
  EXPECT_EQ(saved_member(1)["followed"], true);
  EXPECT_TRUE(shows("已关注"));
  escape();
  EXPECT_TRUE(shows("顾甲"));
  confirm_arrangement();
  EXPECT_TRUE(saved_member(0)["action"].is_object());
}

TEST_F(ActionScreenTest, EscapeClosesTheInnermostLayerFirst) {
  open(clan({member(1, "male", "甲", {{"skills", {kStarter}}}), member(2, "male", "乙")}));
  // The confirm layer lies above everything.
  press("confirm_button");
  ASSERT_NE(named("confirm_popup"), nullptr);
  escape();
  EXPECT_EQ(named("confirm_popup"), nullptr);
  // The person panel's skill place opens the screen's skill detail.
  press("skill_place");
  auto* skill_detail = named("design_root")->find_as<SkillDetailPopup>("SkillDetailPopup", false);
  ASSERT_TRUE(skill_detail->visible());
  escape();
  EXPECT_FALSE(skill_detail->visible());
  press_button("更换人物");
  settle();
  press_text("顾乙");  // a tap on the row: the detail draws over the picker
  ASSERT_TRUE(detail_open());
  escape();
  EXPECT_FALSE(detail_open());
  EXPECT_TRUE(member_picker()->visible());
  escape();
  EXPECT_FALSE(member_picker()->visible());
  EXPECT_EQ(screen_name(), screen_name::kActionArrangement);
  choose_study("开山式");  // 甲 knows it: the picker stays
  ASSERT_TRUE(skill_picker()->visible());
  h.key(SDLK_ESCAPE, true);  // a key repeat is no fresh press
  EXPECT_TRUE(skill_picker()->visible());
  escape();
  EXPECT_FALSE(skill_picker()->visible());
  escape();
  EXPECT_EQ(screen_name(), screen_name::kCultivationHome);
}

TEST_F(ActionScreenTest, WithoutASaveNothingIsWritten) {
  open_screen();
  EXPECT_TRUE(shows("暂无可行动人物"));
  EXPECT_TRUE(shows("第 1 年"));
  EXPECT_TRUE(shows("春"));
  EXPECT_TRUE(shows("行动 3"));
  EXPECT_EQ(count_named("orb_left"), 3);
  EXPECT_FALSE(confirm_enabled());
  EXPECT_EQ(button("更换人物"), nullptr);
  press("action_card_study");
  press_button("选择技能");  // does nothing without a person
  EXPECT_FALSE(skill_picker()->visible());
  press("confirm_button");
  escape();
  EXPECT_EQ(screen_name(), screen_name::kCultivationHome);
  EXPECT_FALSE(std::filesystem::exists(save.slot_path()));
}

TEST_F(ActionScreenTest, TheActionGoesToTheLivingMemberNeverADeadNamesake) {
  const Json dead = member(4, "female", "云", {{"deceased", true}, {"action", "寿终"}});
  open(clan({dead, Json("a stray entry"), member(4, "female", "云")}));
  press("action_card_expedition");
  confirm_arrangement();
  const Json members = saved()["members"];
  ASSERT_EQ(members.size(), 2u);  // the stray entry leaves the save
  EXPECT_EQ(members[0]["action"], "寿终");
  EXPECT_EQ(members[1]["action"], (Json{{"type", "历练"}, {"years_left", 3}}));
}

TEST_F(ActionScreenTest, YearBarShowsOneOrbPerPointUpToTwelve) {
  struct Case {
    int points, max;
    int left, spent;
  };
  for (const Case& c : {Case{2, 3, 2, 1}, Case{0, 3, 0, 3}, Case{3, 0, 1, 0}, Case{3, -5, 1, 0}, Case{3, 40, 3, 9},
                        Case{50, 1000000, 12, 0}}) {
    Json record = clan({member(1, "male", "甲")}, c.points);
    record["world"]["action_points_max"] = c.max;
    save.current() = Json::object();
    open(record);
    EXPECT_EQ(count_named("orb_left"), c.left) << c.points << "/" << c.max;
    EXPECT_EQ(count_named("orb_spent"), c.spent) << c.points << "/" << c.max;
    EXPECT_TRUE(shows("行动 " + std::to_string(c.points)));
  }
}

TEST_F(ActionScreenTest, APortraitPathThatWouldLeaveTheResourcesShowsNoPicture) {
  auto person_picture = [this] {
    auto* portrait = dynamic_cast<PortraitFramed*>(named("portrait"));
    return portrait != nullptr ? portrait->person_layer()->texture() : TexturePtr{};
  };
  open(clan({member(1, "../../../../../../tmp/x", "甲")}));
  ASSERT_NE(named("portrait"), nullptr);
  EXPECT_EQ(person_picture(), nullptr);
  save.current() = Json::object();
  open(clan({member(7, "female", "乙")}));
  EXPECT_NE(person_picture(), nullptr);
}

TEST_F(ActionScreenTest, ConfirmSummaryNamesPersonActionOptionAndYears) {
  open(clan({member(1, "male", "云舟")}));
  press("stat_tile_体");
  press("confirm_button");
  EXPECT_TRUE(shows("顾云舟 · 修炼 · 体\n耗时 1 年 · 行动点 -1\n完成后为第 8 年"));
  escape();
  press("action_card_expedition");
  press("confirm_button");
  EXPECT_TRUE(shows("顾云舟 · 历练\n耗时 3 年 · 行动点 -1\n完成后为第 10 年"));
  // The scrim ignores a press within 250 ms of its building; later it closes the layer.
  h.press_at({20, 950});  // beside the dialog
  EXPECT_NE(named("confirm_popup"), nullptr);
  settle();
  h.press_at({20, 950});  // beside the dialog
  EXPECT_EQ(named("confirm_popup"), nullptr);
}

}  // namespace
}  // namespace kh::testing

namespace kh::testing {
namespace {

// A new clan of five, as the founding and the gatehouse leave it, sent on all three actions
// in its first year through the screen's buttons alone.
TEST_F(ActionScreenTest, ANewClanOfFiveIsSentOnAllThreeActionsInOneYear) {
  Json founder = member(12, "male", "远", with_growth(1.8, 0.6, 0.6, 0.6));
  founder.erase("skills");
  Json record = SaveManager::make_new_save("林", "crane", founder);
  record["members"].push_back(member(3, "female", "清", {{"surname", "林"}, {"age", 16}}));
  record["members"].push_back(member(8, "male", "舟", {{"surname", "林"}, {"age", 16}}));
  record["members"].push_back(member(21, "female", "禾", {{"surname", "林"}, {"age", 16}}));
  record["members"].push_back(member(30, "male", "柏", {{"surname", "林"}, {"age", 16}}));
  open(record);
  ASSERT_TRUE(shows("林远"));
  const std::string starter = saved_member(0)["skills"][0]["id"];

  // 林远 cultivates 技.
  press("stat_tile_技");
  confirm_arrangement();
  // 林舟, chosen in the picker, studies the founder's starter skill.
  ASSERT_TRUE(shows("林清"));
  press_button("更换人物");
  settle();
  press_text("林舟");  // the detail of the row first, then back to choose him
  EXPECT_TRUE(detail_open());
  escape();
  press_choose_for("林舟");
  ASSERT_TRUE(shows("林舟"));
  press("action_card_study");
  press_button("选择技能");
  settle();
  press_text(SkillCatalog::display_name(SkillCatalog::resolve(Json{{"id", starter}})));
  confirm_arrangement();
  // 林柏 goes on an expedition with the last point, and the screen leads home.
  press_button("更换人物");
  settle();
  press_choose_for("林柏");
  press("action_card_expedition");
  confirm_arrangement();
  EXPECT_EQ(screen_name(), screen_name::kCultivationHome);

  const Json file = saved();
  EXPECT_EQ(file["world"]["action_points"], 0);
  EXPECT_EQ(file["world"]["season"], "冬");
  const Json& members = file["members"];
  ASSERT_EQ(members.size(), 5u);
  EXPECT_EQ(members[0]["action"], (Json{{"type", "修炼"}, {"years_left", 1}, {"stat", "技"}}));
  EXPECT_EQ(members[1]["action"], "可行动");
  EXPECT_EQ(members[2]["action"], (Json{{"type", "学艺"}, {"years_left", 2}, {"skill_id", starter}}));
  EXPECT_EQ(members[3]["action"], "可行动");
  EXPECT_EQ(members[4]["action"], (Json{{"type", "历练"}, {"years_left", 3}}));
  EXPECT_EQ(file["clan"]["surname"], "林");
}

}  // namespace
}  // namespace kh::testing

namespace kh::testing {
namespace {

TEST_F(ActionScreenTest, StatRowsOfThePersonPanelKeepTheirTextsApart) {
  // Stats of 10 or more and growth with a decimal and a sign are the widest values a row shows.
  open(clan({member(1, "male", "甲",
                    {{"stats", {{"力", 12.5}, {"技", 10}, {"体", 19.5}, {"心", 11}}},
                     {"growth", {{"力", 0.9}, {"技", 1.4}, {"体", -1.1}, {"心", 1.3}}}})}));
  const std::vector<TextFault> faults = text_faults(h.root());
  EXPECT_TRUE(faults.empty()) << describe(faults);
}

}  // namespace
}  // namespace kh::testing
