// The member picker and the skill picker, opened from the action screen and pressed like a
// player would; and the member picker alone, for the order of its signals.
#include <algorithm>
#include <functional>

#include "screens/action_arrangement/action_fixture.hpp"
#include "engine/color_rect.hpp"
#include "engine/scroll_container.hpp"
#include "kit/display_font.hpp"

namespace kh::testing {
namespace {

// The texts of the labels inside the list's rows that satisfy `keep`, top to bottom.
template <class Keep>
std::vector<std::string> row_texts(ScrollContainer& list, Keep keep) {
  // Each text is kept with its global y, because the order of nodes in the tree need not be the
  // order on screen.
  std::vector<std::pair<double, std::string>> found;
  // A std::function, since the lambda calls itself by name while walking the tree.
  std::function<void(const Node&)> walk = [&](const Node& node) {
    if (auto* label = dynamic_cast<const Label*>(&node); label && label->visible_in_tree() && keep(label->text()))
      found.emplace_back(label->global_rect().y, label->text());
    // A row already queued for freeing can still hang in the tree after the list is rebuilt;
    // walking it would report its texts a second time.
    for (const auto& child : node.children())
      if (!child->is_queued_for_free()) walk(*child);
  };
  walk(list.content());
  // Only y is compared, so labels at the same height keep the order in which the walk met them.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& entry : found) out.push_back(entry.second);
  return out;
}

std::vector<std::string> member_names(ScrollContainer& list) {
  return row_texts(list, [](const std::string& text) { return text.rfind("顾", 0) == 0; });
}

// Any "stats" in extra is overwritten; the other keys, such as "followed", pass through to the
// member.
Json with_stats(double str, double tech, double body, Json extra = Json::object()) {
  extra["stats"] = {{"力", str}, {"技", tech}, {"体", body}, {"心", 1}};
  return extra;
}

// A clan whose first member is proposed; the others fill the picker.
Json picker_clan() {
  // 首 is the first followed member and so is proposed, which keeps him out of the picker. The
  // others differ in 技 (3, 8, 5) and 体 (9, 2, 5), so a sort by either moves them away from the
  // list's own order 甲, 乙, 丙.
  return clan({member(9, "male", "首", {{"followed", true}}), member(1, "male", "甲", with_stats(1, 3, 9)),
               member(2, "female", "乙", with_stats(1, 8, 2, {{"followed", true}})),
               member(3, "male", "丙", with_stats(1, 5, 5, {{"followed", true}}))});
}

class MemberPickerTest : public ActionScreenTest {
 protected:
  void open_picker() {
    press_button("更换人物");
    // The scrim ignores presses for the first quarter second, so a test that goes on to press
    // something has to wait here.
    settle();
  }
  // Drop 0 picks what is sorted by, 1 the stat and 2 the direction. The menu has to be opened
  // first, as the option is pressed inside it.
  void choose(int drop, std::string_view option) {
    press("sort_drop_" + std::to_string(drop));
    press_button(option);
  }
  std::vector<std::string> names() { return member_names(*member_picker()->list()); }
};

// Visits parents before their children and goes down through nodes that are not controls as well.
// Unlike row_texts it does not skip hidden nodes.
void for_each_control(const Node& node, const std::function<void(const Control&)>& fn) {
  for (const auto& child : node.children()) {
    if (auto* c = dynamic_cast<const Control*>(child.get())) fn(*c);
    for_each_control(*child, fn);
  }
}

TEST_F(MemberPickerTest, TheAgeStopsBeforeTheFirstSkillPlace) {
  open(clan({member(9, "male", "首"), member(1, "male", "甲", {{"age", 23}}), member(2, "female", "乙", {{"age", 79}}),
             member(3, "male", "丙", {{"age", 8}})}));
  open_picker();
  // Counts the labels checked, so the test cannot pass by finding none. 首 is proposed and has no
  // row, which leaves three ages.
  int ages = 0;
  for_each_control(member_picker()->list()->content(), [&](const Control& c) {
    auto* age = dynamic_cast<const Label*>(&c);
    if (age == nullptr || !age->text().ends_with("岁")) return;
    ++ages;
    // The skill places are the 46-square controls of the same block.
    double first_place = 1e9;
    // The places and the age label are children of one parent, so their x positions can be
    // compared directly; the leftmost place sets the limit.
    for (const auto& sibling : age->parent()->children())
      if (auto* place = dynamic_cast<const Control*>(sibling.get()); place && place->size() == Vec2{46, 46})
        first_place = std::min(first_place, place->position().x);
    EXPECT_LE(age->position().x + age->content_width(), first_place - 2) << age->text();
    // The gap must not be won by shrinking the text below a readable size.
    EXPECT_GE(age->font_size(), 16) << age->text();
  });
  EXPECT_EQ(ages, 3);
}

TEST_F(MemberPickerTest, SortChoicesLastForTheVisitAndTheTabStartsAtAll) {
  open(picker_clan());
  open_picker();
  // Default: 天赋成长, 技, 高→低; every growth is equal, so the list's order stands.
  EXPECT_TRUE(shows("排序：天赋成长"));
  EXPECT_TRUE(shows("属性：技"));
  EXPECT_TRUE(shows("顺序：高→低"));
  EXPECT_EQ(names(), (std::vector<std::string>{"顾甲", "顾乙", "顾丙"}));
  choose(0, "当前");
  // By 技 from high to low: 乙 8, 丙 5, 甲 3.
  EXPECT_EQ(names(), (std::vector<std::string>{"顾乙", "顾丙", "顾甲"}));
  choose(1, "体");
  choose(2, "低→高");
  // By 体 from low to high: 乙 2, 丙 5, 甲 9. The order equals the one before, but from high to low it
  // would be reversed.
  EXPECT_EQ(names(), (std::vector<std::string>{"顾乙", "顾丙", "顾甲"}));
  press("filter_tab_1");
  EXPECT_EQ(names(), (std::vector<std::string>{"顾乙", "顾丙"}));
  // Closing the picker keeps the three sort choices and drops the tab: 甲, who is not followed, is
  // listed again after reopening.
  escape();
  open_picker();
  EXPECT_TRUE(shows("排序：当前"));
  EXPECT_TRUE(shows("属性：体"));
  EXPECT_TRUE(shows("顺序：低→高"));
  EXPECT_EQ(member_picker()->filter_tab(), TAB_ALL);
  EXPECT_EQ(names(), (std::vector<std::string>{"顾乙", "顾丙", "顾甲"}));
  // The next visit of the screen starts from the defaults.
  escape();
  // The first escape closed the picker; this one leaves the screen, which ends the visit and with
  // it the sort choices.
  escape();
  save.current() = Json::object();
  open_screen();
  open_picker();
  EXPECT_TRUE(shows("排序：天赋成长"));
  EXPECT_TRUE(shows("属性：技"));
}

TEST_F(MemberPickerTest, UnfollowingOnTheFollowedTabDropsTheRow) {
  open(picker_clan());
  open_picker();
  EXPECT_TRUE(shows("全部 3"));
  press("filter_tab_1");
  EXPECT_TRUE(shows("关注 2"));
  ASSERT_EQ(names(), (std::vector<std::string>{"顾乙", "顾丙"}));
  // The toggle pressed belongs to the first row, 乙, who stands at index 2 of the save because 首
  // and 甲 come before her.
  press("follow_toggle");
  EXPECT_EQ(saved_member(2)["followed"], false);
  EXPECT_TRUE(shows("关注 1"));
  EXPECT_TRUE(shows("全部 3"));
  EXPECT_EQ(names(), (std::vector<std::string>{"顾丙"}));
  // The proposed member stays.
  escape();
  EXPECT_TRUE(shows("顾首"));
}

TEST_F(MemberPickerTest, EscapeClosesAnOpenMenuFirst) {
  open(picker_clan());
  open_picker();
  press("sort_drop_1");
  ASSERT_TRUE(member_picker()->menu_open());
  // While the menu is open its scrim covers the card: a row's button cannot be pressed.
  press("choose");
  EXPECT_TRUE(member_picker()->visible());
  // The press on the covered button must have left the menu open too: otherwise this escape would
  // close the picker, and the visibility check below would fail.
  escape();
  EXPECT_FALSE(member_picker()->menu_open());
  EXPECT_TRUE(member_picker()->visible());
  EXPECT_TRUE(shows("属性：技"));
  escape();
  EXPECT_FALSE(member_picker()->visible());
  // A closed picker reports the key as not handled, so that it is free for the next layer.
  EXPECT_FALSE(member_picker()->handle_escape());
  EXPECT_TRUE(shows("顾首"));
  EXPECT_EQ(screen_name(), screen_name::kActionArrangement);
}

TEST_F(MemberPickerTest, ScrimIgnoresPressesForAQuarterSecond) {
  open(picker_clan());
  press_button("更换人物");
  // There is no settle() before this press on purpose. Both presses hit the same point, so only
  // the time passed can explain the different results.
  h.press_at({4, 940});  // outside the card, at once
  EXPECT_TRUE(member_picker()->visible());
  settle();
  h.press_at({4, 940});
  EXPECT_FALSE(member_picker()->visible());
}

TEST_F(MemberPickerTest, EmptyListShowsZeroCountsAndNoRows) {
  // 甲 is proposed and 乙 is dead, so nobody remains to list; the picker opens all the same.
  open(clan({member(1, "male", "甲"), member(2, "male", "乙", {{"deceased", true}})}));
  open_picker();
  EXPECT_TRUE(shows("全部 0"));
  EXPECT_TRUE(shows("关注 0"));
  EXPECT_EQ(count_named("member_row"), 0);
}

TEST_F(MemberPickerTest, ADragScrollsTheListAndRequestsNothing) {
  Json members = Json::array({member(50, "male", "首")});
  // Eight rows besides the proposed member make the list long enough to scroll by the full
  // distance of the drag.
  for (int i = 1; i <= 8; ++i) members.push_back(member(i, "female", "人" + std::to_string(i)));
  open(clan(members));
  open_picker();
  ScrollContainer& list = *member_picker()->list();
  Control* row = named("member_row");
  ASSERT_NE(row, nullptr);
  const Rect r = row->global_rect();
  const Vec2 from{r.x + 40, r.y + r.h / 2};
  h.drag(from, {from.x, from.y - 60});
  EXPECT_EQ(list.scroll_vertical(), 120);  // 60 window pixels at half scale
  EXPECT_FALSE(detail_open());
  // A short wobble is still a tap.
  h.drag(from, {from.x + 30, from.y + 5});
  EXPECT_TRUE(detail_open());
}

TEST(MemberPickerAlone, PickedComesBeforeClosed) {
  Harness h;
  auto* canvas = h.root().add<Control>();
  canvas->set_rect({0, 0, 1080, 1920});
  auto* picker = canvas->add<ActionCharacterPicker>();
  Json people = Json::array({member(1, "male", "甲")});
  std::vector<std::string> heard;
  picker->picked.connect([&](Json& person) {
    // Records whether the picker is still visible while the handler runs: picked is sent before
    // the picker hides, and closed follows it.
    heard.push_back("picked " + person["given_name"].get<std::string>() + (picker->visible() ? " shown" : " hidden"));
  });
  picker->closed.connect([&] { heard.push_back("closed"); });
  // The picker gets a function that returns pointers into people, so that array must stay alive
  // and unchanged in size while the picker uses it.
  picker->open([&] { return std::vector<Json*>{&people[0]}; }, DisplayFont::load_kaiti(), "顾");
  h.frame();
  Control* choose = picker->find_as<Control>("choose");
  ASSERT_NE(choose, nullptr);
  h.press(*choose);
  EXPECT_EQ(heard, (std::vector<std::string>{"picked 甲 shown", "closed"}));
  EXPECT_FALSE(picker->visible());
  EXPECT_FALSE(picker->handle_escape());
}

// ---- Skill picker

class SkillPickerTest : public ActionScreenTest {
 protected:
  void open_picker() {
    press("action_card_study");
    press_button("选择技能");
    settle();
  }
  // A learnable row shows none of these four texts and adds nothing here. The unmet condition is
  // matched by its beginning, because the member's current value follows it.
  std::vector<std::string> statuses() {
    return row_texts(*skill_picker()->list(), [](const std::string& text) {
      return text == "已学习" || text == "已满 5 个" || text == "尚未收录" || text.rfind("条件不足", 0) == 0;
    });
  }
};

Json refs(std::initializer_list<const char*> ids) {
  Json out = Json::array();
  for (const char* id : ids) out.push_back({{"id", id}});
  return out;
}

TEST_F(SkillPickerTest, StatusesInOrderAndLearnableRowsFirst) {
  // 甲 knows 开山式; the library holds 连环腿 (threshold 8) and 快剑 (技, 0) through 乙.
  open(clan({member(1, "male", "甲", {{"skills", refs({"force_basic_slash"})}, {"stats", {{"力", 7.5}}}}),
             member(2, "male", "乙", {{"skills", refs({"force_double_kick", "tech_swift_sword"})}})}));
  open_picker();
  EXPECT_EQ(skill_picker()->filter_stat(), 0);  // 力 is 甲's highest stat and 力 has nothing learnable
  const std::vector<std::string> force = statuses();
  ASSERT_FALSE(force.empty());
  EXPECT_EQ(std::count(force.begin(), force.end(), "已学习"), 1);
  EXPECT_EQ(std::count(force.begin(), force.end(), "条件不足 当前力 7.5"), 1);
  // All rows but two are missing from the library: the known 开山式 and 连环腿, whose threshold of 8 is
  // above 7.5.
  EXPECT_EQ(std::count(force.begin(), force.end(), "尚未收录"), static_cast<long>(force.size()) - 2);
  // 技: 快剑 can be learnt and leads the tab, without a status.
  press("skill_tab_技");
  const std::vector<std::string> names = row_texts(*skill_picker()->list(), [](const std::string& text) {
    return text == "快剑" || text == "借力打力";
  });
  // Only two names are collected, so the front one tells which of them stands higher.
  EXPECT_EQ(names.front(), "快剑");
  // Every row carries one status except 快剑, hence the one added.
  EXPECT_EQ(statuses().size() + 1, static_cast<size_t>(count_named("skill_row")));
}

TEST_F(SkillPickerTest, OpensOnTheFirstHighestStatWhenItHasALearnableSkill) {
  // The library offers something learnable for 技 (tab 1) and 体 (tab 2), but nothing for 力 or 心.
  const Json library_keeper = member(2, "male", "乙", {{"skills", refs({"tech_swift_sword", "body_guard_stance"})}});
  struct Case {
    Json stats;
    int tab;
  };
  // 技 and 体 tie at 7, and the earlier one wins: tab 1. 体 alone at 7 gives tab 2. 心 leads with 9
  // but has nothing to learn, so the picker falls back to tab 0, as it does without any stats.
  for (const Case& c : {Case{{{"力", 5}, {"技", 7}, {"体", 7}, {"心", 3}}, 1}, Case{{{"力", 5}, {"技", 5}, {"体", 7}}, 2},
                        Case{{{"心", 9}}, 0}, Case{Json::object(), 0}}) {
    save.current() = Json::object();
    open(clan({member(1, "male", "甲", {{"stats", c.stats}}), library_keeper}));
    open_picker();
    EXPECT_EQ(skill_picker()->filter_stat(), c.tab) << c.stats.dump();
  }
}

TEST_F(SkillPickerTest, AFullMemberCanPickNothing) {
  open(clan({member(1, "male", "甲", {{"skills", refs({"force_basic_slash", "force_break_formation", "tech_swift_sword",
                                                      "body_guard_stance", "tech_feint"})}})}));
  open_picker();
  EXPECT_EQ(skill_picker()->filter_stat(), 0);
  const std::vector<std::string> force = statuses();
  EXPECT_EQ(std::count(force.begin(), force.end(), "已学习"), 2);
  // Being full outranks the other reasons: rows of skills that the library lacks show this status
  // as well, and just the two known 力 skills keep theirs.
  EXPECT_EQ(std::count(force.begin(), force.end(), "已满 5 个"), static_cast<long>(force.size()) - 2);
  press_text("开山式");
  EXPECT_TRUE(skill_picker()->visible());
  EXPECT_FALSE(confirm_enabled());
}

TEST_F(SkillPickerTest, OnlyALearnableRowIsPickedAndThePickerCloses) {
  open(clan({member(1, "male", "甲", {{"skills", refs({"force_basic_slash"})}}),
             member(2, "male", "乙", {{"skills", refs({"force_break_formation", "force_double_kick"})}})}));
  open_picker();
  press_text("连环腿");  // threshold 8 against 力 5
  EXPECT_TRUE(skill_picker()->visible());
  press_text("开山式");  // known
  EXPECT_TRUE(skill_picker()->visible());
  // 破阵式 is in the library through 乙, has threshold 0 and is new to 甲, so this press alone picks
  // and closes.
  press_text("破阵式");
  EXPECT_FALSE(skill_picker()->visible());
  EXPECT_FALSE(skill_picker()->handle_escape());
  EXPECT_TRUE(shows("破阵式"));
  EXPECT_TRUE(shows("主动 · 2 AP"));
  EXPECT_TRUE(confirm_enabled());
}

TEST_F(SkillPickerTest, ADragScrollsAndPicksNothing) {
  open(clan({member(1, "male", "甲"), member(2, "male", "乙", {{"skills", refs({"force_break_formation"})}})}));
  open_picker();
  Control* row = named("skill_row");  // the first row: 破阵式, the one learnable skill
  const Rect r = row->global_rect();
  const Vec2 from{r.x + 60, r.y + r.h / 2};
  h.drag(from, {from.x, from.y - 40});
  EXPECT_TRUE(skill_picker()->visible());
  EXPECT_EQ(skill_picker()->list()->scroll_vertical(), 80);
  // On 学艺 the confirm button needs a chosen skill, so its staying disabled shows that the drag
  // picked none.
  EXPECT_FALSE(confirm_enabled());
}

// A skill's effect that takes its two lines ("…；以 / 物理命中判定。") ends above the row's divider.
TEST_F(SkillPickerTest, ATwoLineEffectEndsAboveTheDivider) {
  open(clan({member(1, "male", "甲")}));
  open_picker();
  // Summed over all four tabs, since a single tab need not hold a text that wraps; the check at
  // the end makes sure at least one was measured.
  int two_line = 0;
  for (const char* tab : {"skill_tab_力", "skill_tab_技", "skill_tab_体", "skill_tab_心"}) {
    press(tab);
    for_each_control(skill_picker()->list()->content(), [&](const Control& c) {
      auto* effect = dynamic_cast<const Label*>(&c);
      if (effect == nullptr || !effect->wrap() || effect->line_count() < 2) return;
      ++two_line;
      double divider_top = 1e9;
      for (const auto& sibling : effect->parent()->children())
        if (auto* rect = dynamic_cast<const ColorRect*>(sibling.get())) divider_top = std::min(divider_top, rect->position().y);
      EXPECT_LE(effect->position().y + effect->content_height(), divider_top - 2) << effect->text();
      // The text must also fit the label's own box, not merely clear the divider.
      EXPECT_LE(effect->content_height(), effect->size().y) << effect->text();
    });
  }
  EXPECT_GT(two_line, 0);
}

}  // namespace
}  // namespace kh::testing
