/*
 * Drives the recruitment screen through its controls and checks what it shows, what it keeps in
 * memory and what reaches the save file. A test usually writes a record with a prepared pool,
 * opens the screen, presses something, runs a frame and reads the rows back from the control tree.
 * The record has to be written before the screen opens, since the pool is taken up on entry. Two
 * kinds of index are in play: selected_rows() gives positions among all three places, while row()
 * counts the candidates still on offer. memory() and saved() are compared separately because a
 * rolled pool stays in memory until a recruitment writes it.
 */
#include "screens/recruitment/recruitment_screen.hpp"

#include "engine/scene_tree.hpp"
#include "kit/palettes.hpp"
#include "screens/year_fixture.hpp"
#include "support/frame_pixels.hpp"

namespace kh::testing::yearly {
namespace {

class Recruitment : public YearScreens {
 protected:
  // What each of the three rows shows: the candidate's name, or "已被招募".
  std::vector<std::string> row_names() {
    std::vector<std::string> out;
    Control* content = named("roster_content");
    if (content == nullptr) return out;
    for (const auto& child : content->children()) {
      auto* row = dynamic_cast<Control*>(child.get());
      // Rows replaced by a rebuild can remain children until they are freed, so hidden and queued
      // ones are left out; otherwise a name could appear twice.
      if (row == nullptr || !row->visible() || row->is_queued_for_free()) continue;
      if (row->name() == "candidate_row") out.push_back(std::string(row->find_as<Control>("candidate_name")->displayed_text()));
      if (row->name() == "recruited_row") out.push_back("已被招募");
    }
    return out;
  }
  // The row indexes (among the three) whose selection frame shows.
  std::vector<int> selected_rows() {
    std::vector<int> out;
    // Counts places, not candidates: a recruited row advances it and a divider does not. With the
    // middle candidate recruited, the bottom row is therefore still 2.
    int slot = 0;
    for (const auto& child : named("roster_content")->children()) {
      auto* row = dynamic_cast<Control*>(child.get());
      if (row == nullptr || !row->visible() || row->is_queued_for_free() || row->name() == "row_divider") continue;
      // Frame and check mark have to show together; a row with just one of them does not count as
      // selected.
      if (row->name() == "candidate_row" && row->find_as<Control>("selection_frame")->visible() &&
          row->find_as<Control>("selected_check")->visible())
        out.push_back(slot);
      ++slot;
    }
    return out;
  }
  int visible_dividers() { return static_cast<int>(all_named("row_divider").size()); }
  // A missing button counts as disabled, so a test that expects true also proves that the button
  // is there.
  bool confirm_enabled() { return button("confirm_button") != nullptr && !button("confirm_button")->disabled(); }
  // Recruited rows have another name and are not counted: once the middle candidate has joined,
  // row(1) is the bottom row. Beyond the last candidate the result is null.
  Control* row(int i) {
    auto rows = all_named("candidate_row");
    return i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
  }
  // Using one list for both keys describes a pool nobody has been recruited from. Later they part:
  // `slots` keeps the three places, `candidates` loses whoever joins.
  static Json pool_of(int year, Json slots, int selected) {
    return {{"year", year}, {"slots", slots}, {"candidates", slots}, {"selected", selected}};
  }
};

TEST_F(Recruitment, TheFirstEntryRollsTheSecondReadsBackAndNeitherWrites) {
  write_save(clan_at(3, Json::array({member(1, "male", "云")})));
  const std::string before = read_file(save.slot_path()).value_or("");
  open(screen_name::kRecruitment);
  const std::vector<std::string> names = row_names();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(selected_rows(), (std::vector<int>{1}));
  EXPECT_EQ(visible_dividers(), 0);  // both touch the middle row
  EXPECT_TRUE(confirm_enabled());
  EXPECT_TRUE(shows("第 3 年"));
  EXPECT_TRUE(shows("春"));
  EXPECT_TRUE(shows("行动 3"));
  // The roll is kept in the record in memory, which is how the second entry can show the same
  // names while the file stays as it was.
  EXPECT_EQ(memory()["recruitment"]["year"], 3);
  EXPECT_EQ(memory()["recruitment"]["slots"].size(), 3u);

  press("back_link");
  h.frame();
  EXPECT_EQ(screen_name(), kHome);
  open(screen_name::kRecruitment);
  EXPECT_EQ(row_names(), names);
  // The text is compared as a whole, so even a rewrite with changed formatting would fail.
  EXPECT_EQ(read_file(save.slot_path()).value_or(""), before);
}

// The selected row is drawn red on its own fill: outer line 4, the inner one at 85 % inset 8.
TEST_F(Recruitment, TheSelectedRowIsDrawnInRedOnItsFill) {
  Json record = clan_at(5, Json::array(), 3);
  record["recruitment"] = pool_of(5, Json::array({member(11, "male", "远"), member(12, "female", "禾"), member(13, "male", "川")}), 1);
  write_save(record);
  open(screen_name::kRecruitment);
  const Color fill = Color::rgb(0xd0ae98), red = card_palette::SELECT_RED;
  // The first pass checks the stored selection as drawn on entry, the second one made by a press.
  // All three rows are candidates here, so row(i) matches place i.
  for (int selected : {1, 2}) {
    SCOPED_TRACE(selected);
    if (selected == 2) h.press(*row(2));
    const FramePixels look = frame_pixels(h, *row(selected)->find_as<Control>("selection_frame"), 4, 8, 2);
    expect_color(look.outer, red);
    expect_color(look.between, fill);
    expect_color(look.inner, over(red.with_alpha(0.85f), fill));
    expect_color(look.inside, fill);
  }
  // Selection is exclusive: pressing the bottom row has to hide the frame of the middle one.
  EXPECT_FALSE(row(1)->find_as<Control>("selection_frame")->visible());
}

TEST_F(Recruitment, RecruitingTheMiddleWithTwoPointsStaysAndSelectsTheBottom) {
  Json record = clan_at(5, Json::array({member(1, "male", "云")}), 2);
  const Json slots = Json::array({member(11, "male", "远"), member(12, "female", "禾"), member(13, "male", "川")});
  record["recruitment"] = pool_of(5, slots, 1);
  write_save(record);
  open(screen_name::kRecruitment);
  EXPECT_EQ(row_names(), (std::vector<std::string>{"顾远", "顾禾", "顾川"}));
  press("confirm_button");
  h.frame();

  EXPECT_EQ(screen_name(), screen_name::kRecruitment);
  // The recruited candidate leaves an empty place behind and the others do not move up, so the
  // selection passes to the next row that still has someone.
  EXPECT_EQ(row_names(), (std::vector<std::string>{"顾远", "已被招募", "顾川"}));
  EXPECT_EQ(selected_rows(), (std::vector<int>{2}));
  EXPECT_EQ(visible_dividers(), 1);  // the one below the recruited row borders the selection
  EXPECT_TRUE(shows("行动 1"));
  EXPECT_TRUE(shows("秋"));
  // Of three orbs one is left and two are spent, in step with the single action point that
  // remains.
  EXPECT_EQ(all_named("orb_left").size(), 1u);
  EXPECT_EQ(all_named("orb_spent").size(), 2u);
  const Json after = saved();
  ASSERT_EQ(after["members"].size(), 2u);
  EXPECT_EQ(after["members"][1]["given_name"], "禾");
  EXPECT_EQ(after["world"]["action_points"], 1);
  EXPECT_EQ(after["world"]["season"], "秋");
  EXPECT_EQ(after["recruitment"]["candidates"].size(), 2u);
  // This index points into the shortened `candidates`, not into the three rows: with 远 and 川 left,
  // 1 means 川, who stands in row 2.
  EXPECT_EQ(after["recruitment"]["selected"], 1);

  // Again from the file: the same rows.
  memory() = Json::object();
  // With the memory emptied above, the record has to come from the file, which shows that the
  // recruited place and the selection were really saved.
  open(screen_name::kRecruitment);
  EXPECT_EQ(row_names(), (std::vector<std::string>{"顾远", "已被招募", "顾川"}));
  EXPECT_EQ(selected_rows(), (std::vector<int>{2}));
}

TEST_F(Recruitment, TheLastCandidateOrTheLastPointGoesHomeAndNoPointDisables) {
  struct Case {
    int points;
    Json slots;
    bool goes_home;
  };
  // An empty object marks a place without a candidate, so recruiting 云 uses up the pool although
  // action points are left.
  const Json one_left = Json::array({member(1, "male", "云"), Json::object(), Json::object()});
  const Json three = Json::array({member(11, "male", "远"), member(12, "female", "禾"), member(13, "male", "川")});
  // The cases separate the two reasons for going home: three points but one candidate, then three
  // candidates but one point. With no points at all nobody joins and the screen stays.
  for (const Case& c : {Case{3, one_left, true}, Case{1, three, true}, Case{0, three, false}}) {
    SCOPED_TRACE(c.points);
    Json record = clan_at(2, Json::array(), c.points);
    record["recruitment"] = pool_of(2, c.slots, 0);
    write_save(record);
    open(screen_name::kRecruitment);
    EXPECT_EQ(confirm_enabled(), c.points > 0);
    // Pressed in the last case too, where the button is disabled: the member count of 0 below
    // shows that the press had no effect.
    press("confirm_button");
    h.frame();
    EXPECT_EQ(screen_name(), c.goes_home ? kHome : screen_name::kRecruitment);
    EXPECT_EQ(saved()["members"].size(), c.goes_home ? 1u : 0u);
    if (!c.goes_home) {
      h.press(*row(2));  // rows still select
      EXPECT_EQ(selected_rows(), (std::vector<int>{2}));
    }
  }
}

TEST_F(Recruitment, StoredSelectionOutOfRangeIsClampedAndAllRecruitedDisables) {
  const Json three = Json::array({member(11, "male", "远"), member(12, "female", "禾"), member(13, "male", "川")});
  Json record = clan_at(4, Json::array(), 3);
  record["recruitment"] = pool_of(4, three, 9);
  write_save(record);
  open(screen_name::kRecruitment);
  // The stored 9 lies past three candidates and is brought down to the last index, 2, rather than
  // back to the default middle row.
  EXPECT_EQ(selected_rows(), (std::vector<int>{2}));

  // All three have joined: three empty rows, nothing to confirm.
  record["members"] = three;
  write_save(record);
  open(screen_name::kRecruitment);
  // The stored pool still lists all three as candidates, so the rows must be matched against the
  // members and not taken from the pool alone.
  EXPECT_EQ(row_names(), (std::vector<std::string>(3, "已被招募")));
  EXPECT_FALSE(confirm_enabled());
}

TEST_F(Recruitment, WithoutASaveThePoolStaysInTheScreenAndNothingCanBeRecruited) {
  open(screen_name::kRecruitment);
  EXPECT_EQ(row_names().size(), 3u);
  EXPECT_TRUE(memory().empty());
  // There are candidates on show, so it is the lack of a save that disables the button. The press
  // that follows must neither leave the screen nor create a file.
  EXPECT_FALSE(confirm_enabled());
  press("confirm_button");
  h.frame();
  EXPECT_EQ(screen_name(), screen_name::kRecruitment);
  EXPECT_FALSE(save_exists());
  EXPECT_TRUE(memory().empty());
}

TEST_F(Recruitment, APoolOfOneSelectsItsCandidateAndRecruitsIt) {
  // The living clan wears 99 of the 100 portraits: only 50-female is left.
  Json members = Json::array();
  // Fifty ids in two genders make 100 pairs, and skipping one leaves 99 members, so a roll can
  // find a single free pair.
  for (int id = 1; id <= 50; ++id)
    for (const char* gender : {"male", "female"})
      if (!(id == 50 && std::string(gender) == "female"))
        members.push_back(member(id, gender, std::to_string(id) + gender));
  write_save(clan_at(6, members));
  open(screen_name::kRecruitment);
  EXPECT_EQ(row_names().size(), 3u);
  EXPECT_EQ(row_names()[1], "已被招募");
  // The usual start is the middle row, but the places beyond the first are empty here, so the
  // selection falls back to row 0.
  EXPECT_EQ(selected_rows(), (std::vector<int>{0}));
  press("confirm_button");
  h.frame();
  EXPECT_EQ(screen_name(), kHome);
  // A recruit is appended, so back() is the newcomer, and the id and gender show that it was the
  // one free portrait.
  EXPECT_EQ(saved()["members"].back()["person_id"], 50);
  EXPECT_EQ(saved()["members"].back()["gender"], "female");
}

TEST_F(Recruitment, TabMovesTheFocusAndEnterPresses) {
  Json record = clan_at(5, Json::array(), 3);
  record["recruitment"] = pool_of(5, Json::array({member(11, "male", "远"), member(12, "female", "禾"), member(13, "male", "川")}), 1);
  write_save(record);
  open(screen_name::kRecruitment);
  // Gives "none" while nothing has the focus, so a failed comparison prints a name instead of
  // reading through a null pointer.
  auto focused = [&] { return h.tree().focused() ? h.tree().focused()->name() : std::string("none"); };
  h.key(SDLK_TAB);
  EXPECT_EQ(focused(), "back_link");
  h.key(SDLK_TAB);
  // Compared by pointer because the candidate rows share one name, which could not tell the first
  // from the third.
  EXPECT_EQ(h.tree().focused(), row(0));
  h.key(SDLK_DOWN);
  h.key(SDLK_DOWN);
  EXPECT_EQ(h.tree().focused(), row(2));
  // The arrows move the focus along the rows; Return then selects the focused one, taking the
  // selection from the stored middle row to the bottom.
  h.key(SDLK_RETURN);
  EXPECT_EQ(selected_rows(), (std::vector<int>{2}));
  h.key(SDLK_TAB);
  EXPECT_EQ(focused(), "confirm_button");
  h.key(SDLK_SPACE);
  h.frame();
  // The clan started without members, so the first entry is the new recruit: 川, chosen by
  // keyboard, and not 禾, whom the stored pool had selected.
  EXPECT_EQ(saved()["members"][0]["given_name"], "川");
  h.key(SDLK_TAB, false, KMOD_LSHIFT);
  h.key(SDLK_TAB, false, KMOD_LSHIFT);
  h.key(SDLK_TAB, false, KMOD_LSHIFT);
  EXPECT_EQ(focused(), "back_link");
  // Return works on the link as it does on a row, so the whole visit can be made without the
  // pointer.
  h.key(SDLK_RETURN);
  h.frame();
  EXPECT_EQ(screen_name(), kHome);
}

}  // namespace
}  // namespace kh::testing::yearly
