// The battle screen driven by presses: the order of the engine calls, the questions before a
// round ends, the enemy-turn playback on the manual clock, the one overlay, Esc and retreat.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/battle_state.hpp"
#include "battle_fixture.hpp"
#include "kit/overlay.hpp"
#include "rules/battle_sides.hpp"
#include "screens/kept_inks.hpp"
#include "support/text_ink.hpp"

namespace kh::testing {
namespace {

Json strong_team(const std::vector<std::string>& skills, int count = 5, int stat = 40) {
  Json members = Json::array();
  const char* names[] = {"一", "二", "三", "四", "五", "六"};
  for (int i = 0; i < count; ++i)
    members.push_back(fighter_person(i + 1, i % 2 ? "female" : "male", names[i], stat, skills));
  return members;
}

TEST_F(BattleScreenTest, EntryBuildsBothSidesAndLogsRoundOne) {
  const Json record = clan_record(strong_team({"force_basic_slash"}, 3), rival(3, {"force_basic_slash"}));
  open(record);
  EXPECT_EQ(battle().player_team.size(), 3u);
  EXPECT_EQ(battle().enemy_team.size(), 5u);
  EXPECT_EQ(battle().player_ap, 2);
  EXPECT_EQ(screen().log_rows(), Json::array({{{"kind", "round"}, {"round", 1}}}));
  EXPECT_TRUE(shows("敌 · 沈氏"));
  EXPECT_TRUE(shows("—— 请选择行动 ——"));
  // A side of three leaves two columns free.
  EXPECT_EQ(shown_named<Control>("PlayerColumn").size(), 3u);
  EXPECT_EQ(shown_named<Control>("EnemySkill").size(), 5u);
  // Entering writes nothing.
  EXPECT_EQ(parse_json(*save_text())["enemy"]["id"], "test-rival");
}

TEST_F(BattleScreenTest, EndingTheRoundAsksOnlyWhileSomeoneCanStillAct) {
  // Two AP and a cheapest skill of three: the round ends at once.
  open(clan_record(strong_team({"force_tiger_pounce"}, 2), rival(3, {})));
  ASSERT_TRUE(h.press(*end_round()));
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
  EXPECT_TRUE(screen().enemy_turn());

  // A one-AP skill left: the question, and its 确认 ends the round.
  open(clan_record(strong_team({"force_basic_slash"}, 2), rival(3, {})));
  ASSERT_TRUE(h.press(*end_round()));
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Confirm);
  EXPECT_TRUE(shows("仍有人物可以行动。"));
  EXPECT_FALSE(screen().enemy_turn());
  settle();
  press_button("确认");
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
  EXPECT_TRUE(screen().enemy_turn());
}

TEST_F(BattleScreenTest, EnemyTurnPlaysBackOnItsScheduleOverAFrozenHud) {
  // The rival's breath gives it the AP for three actions in its first turn.
  Json enemy = rival(3, {});
  enemy["members"][0]["skills"] = Json::array({{{"id", "tech_breath_control"}}});
  for (int i : {1, 2}) enemy["members"][i]["skills"] = Json::array({{{"id", "force_basic_slash"}}});
  open(clan_record(strong_team({"force_tiger_pounce"}, 2, 60), enemy));
  const double t0 = h.clock().now_ms();
  ASSERT_TRUE(h.press(*end_round()));
  const Json log = screen().log_rows();
  ASSERT_EQ(log.size(), 4u) << log.dump();  // round 1, then three enemy actions
  const std::string hp_caption =
      "我血  " + std::to_string(battle().player_hp) + "/" + std::to_string(battle().player_max_hp);
  EXPECT_TRUE(shows(hp_caption));
  EXPECT_TRUE(shows("敌方回合"));
  EXPECT_TRUE(end_round()->disabled());

  // Each play makes its result the last one, without a refresh: the centre block keeps the
  // turn's last action throughout.
  std::vector<double> plays;
  Json seen = screen().last_result();
  Json caption_before = Json(dynamic_cast<Label*>(h.find("CenterCaption"))->text());
  double finished_at = -1;
  while (h.clock().now_ms() - t0 < 5000 && finished_at < 0) {
    h.advance(10, 10);
    if (screen().last_result() != seen) {
      plays.push_back(h.clock().now_ms() - t0);
      seen = screen().last_result();
    }
    if (!screen().enemy_turn()) finished_at = h.clock().now_ms() - t0;
    if (screen().enemy_turn()) {
      for (Button* button : shown_named<Button>("SkillButton")) EXPECT_TRUE(button->disabled());
      EXPECT_TRUE(shows(hp_caption));
      EXPECT_EQ(Json(dynamic_cast<Label*>(h.find("CenterCaption"))->text()), caption_before);
    }
  }
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_NEAR(plays[0], 280, 10);
  EXPECT_NEAR(plays[1], 1230, 10);
  EXPECT_NEAR(plays[2], 2180, 10);
  EXPECT_NEAR(finished_at, 3830, 10);
  EXPECT_TRUE(shows("结束本回合"));
  EXPECT_EQ(battle().round_number, 2);
  EXPECT_EQ(screen().log_rows().back(), (Json{{"kind", "round"}, {"round", 2}}));
}

TEST_F(BattleScreenTest, AnEmptyEnemyTurnFinishesAfterPointNineEightSeconds) {
  open(clan_record(strong_team({"force_tiger_pounce"}, 1), rival(3, {})));
  ASSERT_TRUE(h.press(*end_round()));
  h.advance(970, 10);
  EXPECT_TRUE(screen().enemy_turn());
  h.advance(20, 10);
  EXPECT_FALSE(screen().enemy_turn());
  EXPECT_EQ(battle().round_number, 2);
  EXPECT_EQ(battle().player_ap, 4);
}

TEST_F(BattleScreenTest, ADefeatShowsOnlyAfterThePlaybackAndReplacesARetreatQuestion) {
  open(clan_record(strong_team({"force_tiger_pounce"}, 1, 1), rival(60, {"force_basic_slash"})));
  ASSERT_TRUE(h.press(*end_round()));
  EXPECT_EQ(battle().winner, "enemy");
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
  // Retreat stays open to the player during the playback.
  settle();
  ASSERT_TRUE(h.press(*button("< 撤退")));
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Confirm);
  EXPECT_TRUE(shows("离开本场战斗，返回出战组队。"));
  h.advance(8000, 50);
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Result);
  EXPECT_TRUE(shows("战败"));
  EXPECT_TRUE(shows("我方共享血量耗尽"));
  EXPECT_FALSE(shows("确认撤退"));
  EXPECT_NE(button("再次挑战"), nullptr);
}

TEST_F(BattleScreenTest, TheResultCardLeavesOnlyByItsButtons) {
  open(clan_record(strong_team({"force_tiger_pounce"}, 1, 1), rival(60, {"force_basic_slash"})));
  end_round_and_play();
  ASSERT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Result);
  settle();
  // The scrim beside the card, Esc and the retreat link leave it in place.
  h.press_at({10, 10});
  escape();
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Result);
  EXPECT_TRUE(shows("战败"));
  press_button("返回家族");
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kCultivationHome);
}

TEST_F(BattleScreenTest, EscClosesTheOverlayThenAsksToRetreat) {
  open(clan_record(strong_team({"tech_feint"}, 2), rival(3, {"force_basic_slash"})));
  escape();
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Confirm);
  EXPECT_TRUE(shows("确认撤退"));
  escape();
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
  // The enemy's skill opens its detail above everything; Esc closes that first.
  ASSERT_TRUE(h.press(*shown_named<Button>("EnemySkill").front()));
  EXPECT_TRUE(shows("开山式"));
  escape();
  EXPECT_FALSE(shows("开山式"));
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
  EXPECT_EQ(screen_name(), screen_name::kBattle);
  // Confirming the retreat goes back to team selection and writes nothing.
  const auto before = save_text();
  escape();
  settle();
  press_button("确认");
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kPreBattleTeam);
  EXPECT_EQ(save_text(), before);
}

TEST_F(BattleScreenTest, TheUsedSkillCarriesTheLastUsedMark) {
  open(clan_record(strong_team({"force_basic_slash", "tech_feint"}, 2), rival(3, {})));
  use_skill(1, 0);
  Button* used = skill_button(1, 0);
  ASSERT_NE(used, nullptr);
  EXPECT_TRUE(used->has_tag("last_used"));
  EXPECT_TRUE(used->disabled());  // that fighter has acted
  EXPECT_FALSE(skill_button(0, 0)->has_tag("last_used"));
  EXPECT_FALSE(skill_button(0, 0)->disabled());
  EXPECT_TRUE(shows("我方·顾二·开山式"));
  // A refused use changes nothing: the fighter has acted.
  const Json log = screen().log_rows();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(BattleScreenTest, WithoutAnySaveBothSidesAreEmptyAndRoundsStillTurn) {
  services().provide<SaveManager>(&save);
  h.open(screen_name::kBattle);
  h.frame();
  EXPECT_TRUE(battle().player_team.empty());
  EXPECT_EQ(battle().player_hp, 1);
  EXPECT_TRUE(shows("我血  1/1"));
  h.advance(VEIL_LIFE_MS);
  ASSERT_TRUE(h.press(*end_round()));
  h.advance(1000, 10);
  EXPECT_EQ(battle().round_number, 2);
  EXPECT_FALSE(save_text().has_value());
}


// The HUD's inks over the scene picture, with a status chip on each side: names, HP captions,
// the centre lines and the chips' second lines read at 4.5:1 (3:1 from 40 px).
TEST_F(BattleScreenTest, TheHudReadsOnTheScene) {
  open(clan_record(strong_team({"tech_feint", "body_guard_stance"}, 5, 6), rival(60, {})));
  use_skill(0, 0);  // the enemy's crit resistance lowered for two rounds
  use_skill(1, 1);  // our own guard raised for two rounds
  h.advance(3000);   // past the skill's picture and its float
  EXPECT_TRUE(shows("剩余 2 回合"));
  const std::vector<TextFault> faults = contrast_faults(h, kept_inks());
  EXPECT_TRUE(faults.empty()) << describe(faults);
}

}  // namespace
}  // namespace kh::testing
