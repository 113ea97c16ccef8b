// The hall as a player uses it: who is listed and counted, the follow star and the person
// detail's toggle with what they write, Esc, re-entry, and a hall without a save.
#include "screens/ancestral_hall/hall_fixture.hpp"
#include "rules/save_record.hpp"
#include "screens/ancestral_hall/hall_rows.hpp"

namespace kh::testing::hall {
namespace {

using ancestral_hall::_action_text;

// Only 技 varies between members built with this, so under the hall's opening sort, 天赋成长 of 技 from
// high to low, their order is set by this one number.
Json with_growth_of_tech(double growth) { return {{"growth", {{"力", 1.0}, {"技", growth}, {"体", 1.0}, {"心", 1.0}}}}; }

// Five entries of which two are listed: 丙 is marked dead, 42 is no record, and 乙 at 85 is left out
// although nothing marks him deceased. 甲 and 乙 both carry the follow mark, so a count taken over
// the raw record would give 2 instead of 1.
Json mixed_clan() {
  return clan({member(1, "甲", {{"followed", true}}), member(2, "乙", {{"age", 85}, {"followed", true}}),
               member(3, "丙", {{"deceased", true}}), 42,
               member(4, "丁", {{"action", {{"type", "修炼"}, {"years_left", 1}, {"stat", "力"}}}})});
}

TEST_F(HallTest, ListsTheLivingAloneAndStartsAtAllByTalentGrowthOfTech) {
  open(mixed_clan());
  EXPECT_TRUE(shows("祠堂"));
  EXPECT_TRUE(shows("全部 2"));
  EXPECT_TRUE(shows("关注 1"));
  EXPECT_TRUE(shows("可行动 1"));
  EXPECT_TRUE(shows("排序：天赋成长"));
  EXPECT_TRUE(shows("属性：技"));
  EXPECT_TRUE(shows("顺序：高→低"));
  EXPECT_TRUE(shows("点击族人查看详情"));
  EXPECT_EQ(h.find_shown_text("点击族人查看详情")->rect(), (Rect{40, 1872, 1000, 48}));  // the canvas foot
  EXPECT_EQ(h.count_shown("member_row"), 2);
  EXPECT_TRUE(shows("林甲"));
  EXPECT_TRUE(shows("林丁"));
  EXPECT_TRUE(shows("20岁"));
  EXPECT_TRUE(shows("修炼·剩1年"));
  EXPECT_FALSE(shows("林乙"));
  EXPECT_FALSE(shows("林丙"));
  // Entering writes nothing.
  const Json before = saved();
  // A second entry over the same file, so the comparison covers an entry that changes nothing by
  // itself.
  open_hall();
  EXPECT_EQ(saved(), before);
}

TEST_F(HallTest, StarWritesTheMarkKeepingTheDeadAndDroppingWhatIsNoRecord) {
  open(mixed_clan());
  press(in_row("林丁", "follow_star"));
  const Json members = saved()["members"];
  // The 42 at index 3 goes when the star writes, so five entries become four and 丁 moves from
  // index 4 to 3. An index remembered from entry would miss him; the dead 丙 and the unlisted 乙
  // keep their places.
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0]["given_name"], "甲");
  EXPECT_EQ(members[1]["given_name"], "乙");
  EXPECT_EQ(members[2]["given_name"], "丙");
  EXPECT_EQ(members[3]["given_name"], "丁");
  EXPECT_EQ(members[3]["followed"], true);
  EXPECT_TRUE(shows("关注 2"));
  EXPECT_FALSE(detail_open());  // the star's press does not reach the row
  // The next star finds its member though the list has shrunk beneath it.
  press(in_row("林甲", "follow_star"));
  EXPECT_EQ(saved()["members"][0]["followed"], false);
  EXPECT_EQ(saved()["members"][3]["followed"], true);
}

// The chip's text and the right to act are worked out by two separate functions, and this table
// holds them together. The form matters: the bare string "idle" is shown as it is and is not free,
// while an object of type "idle" reads 可行动 and is. Years are cut, not rounded (1.9 gives 剩1年), and
// 0 or a missing number adds no suffix.
TEST_F(HallTest, ChipAndFreeToActAgreeOnEveryActionForm) {
  struct Case {
    Json action;
    const char* chip;
    bool free;
  };
  const Json absent;
  const Case cases[] = {
      {absent, "可行动", true},
      {"", "可行动", true},
      {"可行动", "可行动", true},
      {"idle", "idle", false},
      {"寿终", "寿终", false},
      {{{"type", "idle"}}, "可行动", true},
      {{{"type", ""}, {"years_left", 2}}, "可行动", true},
      {{{"years_left", 2}}, "可行动·剩2年", true},
      {{{"type", "修炼"}, {"years_left", 1}}, "修炼·剩1年", false},
      {{{"type", "学艺"}, {"years_left", 1.9}}, "学艺·剩1年", false},
      {{{"type", "历练"}, {"years_left", 0}}, "历练", false},
      {{{"type", "历练"}}, "历练", false},
  };
  Json members = Json::array();
  int free_count = 0;
  for (const Case& c : cases) {
    Json person = member(static_cast<int>(members.size()) + 1, "人");
    // member() fills in 可行动 by default, so the key has to be erased to get a person with no action
    // at all.
    if (c.action.is_null())
      person.erase("action");
    else
      person["action"] = c.action;
    SCOPED_TRACE(person.dump());
    EXPECT_EQ(_action_text(person), c.chip);
    EXPECT_EQ(save_record::_can_act(person), c.free);
    free_count += c.free ? 1 : 0;
    members.push_back(person);
  }
  open(clan(members));
  EXPECT_TRUE(shows("可行动 " + std::to_string(free_count)));
  press(h.find("filter_tab_2"));
  // Six of the twelve forms are free, and the third tab has to list just as many rows as its
  // caption counts.
  EXPECT_EQ(h.count_shown("member_row"), free_count);
  EXPECT_TRUE(shows("可行动·剩2年"));
  EXPECT_FALSE(shows("idle"));
}

// The tab filters by the very mark the star changes, so the rows must be rebuilt after the write;
// otherwise 乙 would stay listed with an empty star. All three members have equal growth, which
// leaves them in record order.
TEST_F(HallTest, UnstarringUnderFollowedDropsTheRowAtOnce) {
  open(clan({member(1, "甲", {{"followed", true}}), member(2, "乙", {{"followed", true}}), member(3, "丙")}));
  press(h.find("filter_tab_1"));
  EXPECT_EQ(names(), (std::vector<std::string>{"林甲", "林乙"}));
  press(in_row("林乙", "follow_star"));
  EXPECT_EQ(names(), (std::vector<std::string>{"林甲"}));
  EXPECT_TRUE(shows("关注 1"));
  EXPECT_TRUE(shows("全部 3"));
  EXPECT_EQ(saved()["members"][1]["followed"], false);
  // Under 全部 a star raises the count, and the order stays.
  press(h.find("filter_tab_0"));
  press(in_row("林丙", "follow_star"));
  EXPECT_TRUE(shows("关注 2"));
  EXPECT_EQ(names(), (std::vector<std::string>{"林甲", "林乙", "林丙"}));
}

TEST_F(HallTest, DetailToggleRepaintsTheListAndReopensOnTheSameMember) {
  open(clan({member(1, "甲"), member(2, "乙", {{"followed", true}})}));
  press(h.find("filter_tab_1"));
  press(h.find("filter_tab_0"));
  press(in_row("林乙", "row_tap"));
  ASSERT_TRUE(detail_open());
  settle();
  EXPECT_TRUE(shows("已关注"));
  press(h.find_shown("FollowToggle"));
  EXPECT_TRUE(detail_open());
  EXPECT_EQ(saved()["members"][1]["followed"], false);
  EXPECT_TRUE(shows("关注 0"));
  // Reopened on 乙 with the new mark.
  const Control& popup = hall()->person_detail();
  // The search is kept to the popup, since the list behind it shows 林乙 as well and would satisfy a
  // search of the whole screen.
  EXPECT_NE(Harness::find_shown_text_in(popup, "林乙"), nullptr);
  EXPECT_NE(Harness::find_shown_text_in(popup, "关注"), nullptr);
  EXPECT_EQ(Harness::find_shown_text_in(popup, "已关注"), nullptr);
}

// One Esc closes one layer, the topmost first. The skill popup belongs to the person popup, so an
// Esc that reached both would drop the player back to the list in one press.
TEST_F(HallTest, EscapeClosesTheSkillThenThePersonThenLeaves) {
  open(clan({member(1, "甲", {{"skills", Json::array({{{"id", "force_basic_slash"}}})}})}));
  press(in_row("林甲", "row_tap"));
  settle();
  press(h.find_shown("SkillCard"));
  settle();
  SkillDetailPopup& skill = hall()->person_detail().skill_popup();
  ASSERT_TRUE(skill.visible());
  escape();
  EXPECT_FALSE(skill.visible());
  EXPECT_TRUE(detail_open());
  escape();
  EXPECT_FALSE(detail_open());
  EXPECT_EQ(screen_name(), screen_name::kAncestralHall);
  escape();
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kCultivationHome);
}

// An open drop-down is not a layer of its own for Esc: the one press leaves the hall instead of
// just closing the menu.
TEST_F(HallTest, EscapeWithAMenuOpenGoesHome) {
  open(clan({member(1, "甲")}));
  press(h.find("sort_drop_1"));
  ASSERT_TRUE(hall()->filter_bar().menu_open());
  escape();
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kCultivationHome);
}

TEST_F(HallTest, BackLinkGoesHome) {
  open(clan({member(1, "甲")}));
  press_text("< 返回");
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kCultivationHome);
}

// The tab, the sort and the order are all moved off their defaults first, so the checks after
// re-entry see a real reset. Both members are listed again although only 乙 is followed.
TEST_F(HallTest, EveryEntryStartsTheViewAgain) {
  open(clan({member(1, "甲"), member(2, "乙", {{"followed", true}})}));
  press(h.find("filter_tab_1"));
  pick(0, "当前");
  pick(2, "低→高");
  EXPECT_TRUE(shows("排序：当前"));
  escape();
  h.frame();
  open_hall();
  const MemberView& view = hall()->filter_bar().view();
  EXPECT_EQ(view.filter_tab, TAB_ALL);
  EXPECT_EQ(view.sort, (MemberSort{0, 1, 0}));
  EXPECT_TRUE(shows("排序：天赋成长"));
  EXPECT_TRUE(shows("顺序：高→低"));
  EXPECT_EQ(h.count_shown("member_row"), 2);
}

// Switching tabs and leaving are tried as well as entering, because a write from any of them would
// create a save file where there was none.
TEST_F(HallTest, WithoutASaveEveryCountIsZeroAndNothingIsWritten) {
  open_hall();
  EXPECT_TRUE(shows("全部 0"));
  EXPECT_TRUE(shows("关注 0"));
  EXPECT_TRUE(shows("可行动 0"));
  EXPECT_EQ(h.count_shown("member_row"), 0);
  press(h.find("filter_tab_1"));
  escape();
  h.frame();
  EXPECT_FALSE(file_exists(save.slot_path()));
}

// A toggle reaches a record that is gone (the record emptied in memory) without touching
// freed memory, and writes nothing.
TEST_F(HallTest, FollowToggleWithAnEmptyRecordWritesNothing) {
  open(clan({member(1, "甲")}));
  const Json before = saved();
  Control* star = in_row("林甲", "follow_star");
  ASSERT_NE(star, nullptr);
  // The star was found while its row was still built from the full record. Only the memory is
  // emptied here; the file keeps 甲, so comparing it with the earlier copy shows whether the press
  // wrote the empty record over it.
  save.current() = Json::object();
  press(star);
  EXPECT_EQ(saved(), before);
  EXPECT_TRUE(save.current().empty());
  EXPECT_TRUE(shows("全部 0"));
}

TEST_F(HallTest, FollowToggleKeepsARecordAddedSinceEntry) {
  open(clan({member(1, "甲"), "not a person"}));
  // 新 is put straight into the record after the rows were built, so no row knows of him. The
  // toggle must work on the record as it now is: writing back a list kept from entry would lose
  // him. The stray string goes, which brings three entries down to two.
  save.current()["members"].push_back(member(7, "新"));
  press(in_row("林甲", "follow_star"));
  const Json members = saved()["members"];
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]["followed"], true);
  EXPECT_EQ(members[1]["given_name"], "新");
}

// The same touch on a row has two outcomes, told apart by how far it travels: 100 upwards scrolls
// and opens nothing, while 20 across and 6 down still counts as a tap.
TEST_F(HallTest, ADragScrollsALongRosterAndATapOpensTheMember) {
  Json members = Json::array();
  for (int i = 1; i <= 12; ++i) members.push_back(member(i, std::string(1, static_cast<char>('a' + i))));
  open(clan(members));
  ScrollContainer& list = *hall()->list();
  Control* row = h.find_shown("row_tap");
  ASSERT_NE(row, nullptr);
  const Rect r = row->global_rect();
  const Vec2 from{r.x + 60, r.y + r.h / 2};
  h.drag(from, {from.x, from.y - 100});
  EXPECT_EQ(list.scroll_vertical(), 200);  // 100 window pixels at half scale
  EXPECT_FALSE(detail_open());
  // The list has moved by now, so the point lies over whichever member was scrolled there; only
  // the opening is checked, not the name.
  h.drag(from, {from.x + 20, from.y + 6});
  EXPECT_TRUE(detail_open());
}

// A clan late in a long game: the hall builds the rows that show, and the others as the player
// scrolls to them, each still reaching its own member.
TEST_F(HallTest, RowsOfAHundredAreBuiltAsTheyScrollIntoView) {
  // Ids run from 1 to 50 twice, and gender follows the id, so entries 49 and 99 share both. A row
  // that looked up its member by id and gender would star the wrong one. Growth falls from 3.00 to
  // 2.01, which puts entry 99 last.
  Json members = Json::array();
  for (int i = 0; i < 100; ++i)
    members.push_back(member(i % 50 + 1, "子" + std::to_string(i), with_growth_of_tech(3.0 - i * 0.01)));
  open(clan(members));
  EXPECT_LE(h.count_shown("member_row"), 8);
  EXPECT_TRUE(shows("全部 100"));
  // Without this the scroll could pass on a list that had built all its rows at the start.
  ASSERT_FALSE(shows("林子99"));
  ASSERT_NE(h.scroll_to_text("林子99"), nullptr);  // the last row, by the wheel
  const int offset = hall()->list()->scroll_vertical();
  EXPECT_EQ(offset, hall()->list()->max_scroll());
  press(in_row("林子99", "follow_star"));
  EXPECT_EQ(saved()["members"][99]["followed"], true);
  EXPECT_EQ(hall()->list()->scroll_vertical(), offset);  // the list built anew where it stood
  press(in_row("林子98", "row_tap"));
  ASSERT_TRUE(detail_open());
  EXPECT_NE(Harness::find_shown_text_in(hall()->person_detail(), "林子98"), nullptr);
}

TEST_F(HallTest, ANameOfAHundredKilobytesIsDrawnCutToItsBoxAndKeptWhole) {
  // Each 长风 is six bytes in UTF-8, so the loop ends after 17067 rounds at 102402 bytes.
  std::string hostile;
  while (hostile.size() < 100 * 1024) hostile += "长风";
  Json members = Json::array();
  for (int i = 1; i <= 12; ++i) members.push_back(member(i, hostile));
  open(clan(members));
  const std::string full = "林" + hostile;
  // Every row built so far, and every row scrolled into view, lays out only what its box shows.
  const auto check_rows = [&] {
    int rows = 0;
    for (const auto& row : hall()->list()->content().children()) {
      auto* middle = row->find_as<Control>("row_middle");
      if (middle == nullptr) continue;
      // The name has to stay the first child of row_middle, or this check reads another label.
      auto* name = dynamic_cast<Label*>(middle->children().front().get());
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text(), full);
      EXPECT_LT(name->shown_text().size(), 100u);
      EXPECT_LE(name->content_width(), name->size().x);
      ++rows;
    }
    // Children without a row_middle are skipped above, so a list with no built rows would
    // otherwise pass unchecked.
    EXPECT_GT(rows, 0);
  };
  check_rows();
  ScrollContainer& list = *hall()->list();
  const Rect r = list.global_rect();
  // Pulls from near the foot of the list to near its top, so that the second check also meets rows
  // built after entry.
  h.drag({r.x + 60, r.y + r.h - 20}, {r.x + 60, r.y + 20});
  h.frame();
  check_rows();
  // The stored name stays as it is when the hall writes the record.
  press(in_row(full, "follow_star"));
  const Json record = saved();
  ASSERT_EQ(record["members"].size(), 12u);
  // The given name is compared without the surname: neither the cut made for drawing nor the 林 put
  // before it may reach the file.
  for (const Json& person : record["members"]) EXPECT_EQ(person["given_name"], hostile);
}

}  // namespace
}  // namespace kh::testing::hall
