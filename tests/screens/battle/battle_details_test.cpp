// The match details card: its tabs, the attributes with their bases and sources, and numbers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle_fixture.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "kit/portrait/portrait_framed.hpp"

namespace kh::testing {
namespace {

// A shown text beginning with `start` and holding `part`.
bool shows_line_like(const Node& node, std::string_view start, std::string_view part) {
  // A hidden control is skipped here, but its children are still visited and each is judged by its
  // own visibility. Both conditions must hold for one control's text. A text shorter than `start`
  // yields a shorter substr, compares unequal and is passed over.
  if (auto* c = dynamic_cast<const Control*>(&node); c != nullptr && c->visible_in_tree()) {
    const std::string_view text = c->displayed_text();
    if (text.substr(0, start.size()) == start && text.find(part) != std::string_view::npos) return true;
  }
  for (const auto& child : node.children())
    if (shows_line_like(*child, start, part)) return true;
  return false;
}

// Tests call open_with first, then open_details, then press_tab. A failed ASSERT inside a helper
// leaves only that helper, so the test body goes on and may report further failures.
class BattleDetails : public BattleScreenTest {
 protected:
  void open_with(const std::vector<std::string>& skills) {
    Json members = Json::array();
    // The members get ids 1 to 5, the same stats and the same skills, while the rival's five carry
    // force_basic_slash alone. A second skill passed in therefore belongs to the player's side
    // only.
    for (int i = 0; i < 5; ++i) members.push_back(fighter_person(i + 1, "male", "一", 40, skills));
    open(clan_record(members, rival(1, {"force_basic_slash"})));
  }
  void open_details() {
    press_button("对局详情");
    settle();
    ASSERT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Details);
  }
  void press_tab(size_t index) {
    // The tabs are collected anew at each press, so no button from before a rebuild of the card is
    // pressed. The size check comes before the indexing and limits `index` to 0 to 3.
    std::vector<Button*> tabs = shown_named<Button>("DetailsTab");
    ASSERT_EQ(tabs.size(), 4u);
    ASSERT_TRUE(h.press(*tabs[index]));
    settle();
  }
};

TEST_F(BattleDetails, EveryOpeningShowsTheLogAndEachTabRebuildsTheCard) {
  open_with({"force_basic_slash"});
  open_details();
  EXPECT_EQ(screen().details_tab(), 0);
  EXPECT_TRUE(shows("回合"));
  press_tab(1);
  EXPECT_EQ(screen().details_tab(), 1);
  EXPECT_TRUE(shows("我方属性来源"));
  // Neither side carries a passive here, so the sources tab falls back to its empty notice.
  EXPECT_TRUE(shows("暂无常驻被动或临时属性来源。"));
  press_tab(3);
  // Tab 3 is the player's line-up: five fighters with one skill each give five slots.
  EXPECT_EQ(shown_named<Control>("rival_skill").size(), 5u);
  escape();
  h.frame();
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
  // The card was closed on tab 3, so a return to tab 0 shows that the choice is not kept between
  // openings.
  open_details();
  EXPECT_EQ(screen().details_tab(), 0);
}

// The tabs and the list keep clear of the paper frame's fill by 24: the frame tune's fill inset
// moves them.
TEST_F(BattleDetails, TheTabsAndTheListKeepTheFrameTunesMargin) {
  // The pass without a tune comes first, so no tune file written by the other pass can reach it.
  for (auto [tune, margin] : {std::pair<const char*, double>{nullptr, 40}, {R"({"fill_inset": 31})", 54}}) {
    SCOPED_TRACE(margin);
    use_tune_folder();
    // The tune is written before the screen opens, so the screen is built with it in place.
    if (tune != nullptr) write_tune("recruit-roster-frame-tune.json", tune);
    open_with({"force_basic_slash"});
    open_details();
    const Control& list = *shown_named<Control>("DetailsList").at(0);
    EXPECT_EQ(list.position().x, margin);
    // The margin is taken off both sides of 920: 840 remains at a margin of 40, and 812 at 54.
    EXPECT_EQ(list.size().x, 920 - 2 * margin);
    EXPECT_EQ(shown_named<Button>("DetailsTab").at(0)->position().x, margin);
  }
}

TEST_F(BattleDetails, APassiveShowsTheChangedValueWithItsBaseAndItsSource) {
  open_with({"force_basic_slash", "body_passive_physical_resistance"});
  const Json current = battle().team_attributes("player");
  const Json base = battle().initial_attributes("player");
  // Without a difference between the two values there would be no base to show, and the checks
  // below would prove nothing.
  ASSERT_NE(current["physical_resistance"], base["physical_resistance"]);
  const std::string text = BattleScreen::_attribute_value_text(battle(), "player", "physical_resistance");
  // The base follows the current value in brackets: a current 12.34 over a base of 12 would read
  // 12.3（基12）.
  EXPECT_EQ(text, BattleScreen::_attribute_number(current["physical_resistance"].get<double>()) + "（基" +
                      BattleScreen::_attribute_number(base["physical_resistance"].get<double>()) + "）");
  // The rival lacks the passive, so its value stands alone, without the bracketed base.
  EXPECT_EQ(BattleScreen::_attribute_value_text(battle(), "enemy", "physical_resistance").find("（基"),
            std::string::npos);
  open_details();
  press_tab(1);
  EXPECT_TRUE(shows(text));
  EXPECT_TRUE(shows_line_like(h.root(), "物理抗性：", "（常驻）"));
}

TEST_F(BattleDetails, EachFighterOfALineUpShowsItsPortraitStatsAndSkills) {
  open_with({"force_basic_slash", "body_passive_physical_resistance"});
  open_details();
  press_tab(2);
  std::vector<Control*> rows = shown_named<Control>("rival_row");
  ASSERT_EQ(rows.size(), 5u);
  for (Control* row : rows) {
    EXPECT_EQ(row->size().y, 160);
    std::vector<PortraitFramed*> portraits;
    // Collecting from the row instead of the root counts only what belongs to this fighter.
    collect(*row, "PortraitFramed", portraits);
    std::vector<Control*> stats, skills;
    collect(*row, "StatRow", stats);
    collect(*row, "rival_skill", skills);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(skills.size(), 1u);  // the rival carries one skill
    EXPECT_FALSE(portraits.empty());
    // The stat row keeps clear of the room for two skills at the right end.
    EXPECT_LE(stats[0]->position().x + stats[0]->size().x, row->size().x - 192 - 16);
  }
  press_tab(3);
  // The player's fighters carry two skills each, so 5 × 2 = 10 slots, against one per row in the
  // rival's line-up on tab 2.
  EXPECT_EQ(shown_named<Control>("rival_skill").size(), 10u);
  EXPECT_TRUE(shows("顾一"));
  EXPECT_TRUE(shows("20岁 · 青年"));
}

TEST_F(BattleDetails, ALineUpSkillOpensItsDetailAboveTheCardAndEscClosesItFirst) {
  open_with({"force_basic_slash"});
  open_details();
  press_tab(3);
  std::vector<Control*> slots = shown_named<Control>("rival_skill");
  ASSERT_FALSE(slots.empty());
  // The popup is looked up before any slot is pressed: it is already in the tree while closed, and
  // is_open tells the two states apart.
  auto* popup = h.find_as<SkillDetailPopup>("SkillDetailPopup");
  ASSERT_NE(popup, nullptr);

  // A drag that starts on a slot scrolls the list and opens nothing.
  const Vec2 at = slots[0]->global_transform().apply(slots[0]->size() / 2);
  h.drag(at, at - Vec2{0, 60});
  h.frame();
  EXPECT_FALSE(popup->is_open());

  // The slot found before the drag is pressed again, which relies on scrolling to move the slots
  // without rebuilding them.
  ASSERT_TRUE(h.press(*slots[0]));
  settle();
  ASSERT_TRUE(popup->is_open());
  Control* overlay = h.find("OverlayHost");
  ASSERT_NE(overlay, nullptr);
  EXPECT_GT(popup->z_index(), overlay->z_index());
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Details);

  // Each Escape closes one layer: the first takes the popup and leaves the details card, the
  // second takes the card.
  escape();
  h.frame();
  EXPECT_FALSE(popup->is_open());
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Details);
  escape();
  h.frame();
  EXPECT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::None);
}

TEST(BattleDetailsNumbers, WholeWithoutDecimalsElseOne) {
  EXPECT_EQ(BattleScreen::_attribute_number(12), "12");
  // A value a hair away from a whole number counts as whole, so rounding noise in a computed
  // attribute does not show up as 12.0.
  EXPECT_EQ(BattleScreen::_attribute_number(12.000001), "12");
  EXPECT_EQ(BattleScreen::_attribute_number(12.34), "12.3");
  EXPECT_EQ(BattleScreen::_attribute_number(0.5), "0.5");
  EXPECT_EQ(BattleScreen::_attribute_number(-3), "-3");
}

}  // namespace
}  // namespace kh::testing
