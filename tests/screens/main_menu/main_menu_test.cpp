/*
 * Runs the title screen over a save file that is absent, present, outdated or refused, and checks
 * which buttons it offers and what happens to the record. Tests write the file first and then open
 * the menu, because it picks its layout on entry; F2 then flips an override kept in the save
 * service. Continue, new family and quit are followed to the screen they ask for, the record in
 * memory and the file on disk. The last tests cover the settings and about cards, which share one
 * overlay.
 */
#include <set>

#include "screens/game_fixture.hpp"
#include "kit/popups/settings_card.hpp"
#include "support/refused_writes.hpp"

namespace kh {
namespace {

using testing::Game;

// The elements that come and go with the save: the first three belong to a menu with one, the last
// two to a menu without. Another element of that kind must be added here, or the state table will
// not notice it.
const char* const kElements[] = {"progress_block", "continue_button", "new_family_button", "motto_row",
                                 "new_family_primary_button"};

// Comparing the whole set catches an element left over from the other layout as well as a missing
// one.
std::set<std::string> visible_elements(Game& g) {
  std::set<std::string> out;
  for (const char* name : kElements)
    if (g.shows(name)) out.insert(name);
  return out;
}

// Walks the printed lines from the newest back, so the first match is the latest status. rfind
// with position 0 tests for the prefix alone; no match gives an empty string.
std::string last_status(const Game& g) {
  for (auto it = g.log.printed().rbegin(); it != g.log.printed().rend(); ++it)
    if (it->rfind("主菜单存档：", 0) == 0) return *it;
  return "";
}

// The title counts as the home does, year 0 and below included.
TEST(MainMenu, YearsToTheBattle) {
  // Up to year 10 the count is 10 minus the year, so year 0 gives 10 and year -1 gives 11. After
  // that it runs to the next multiple of ten: 12 gives 20 - 12 = 8, and 20 gives 0.
  const std::pair<int, int> cases[] = {{-1, 11}, {0, 10}, {1, 9}, {9, 1}, {10, 0}, {11, 9}, {12, 8}, {20, 0}};
  for (auto [year, left] : cases) EXPECT_EQ(MainMenuScreen::_years_to_battle(year), left) << year;
}

TEST(MainMenu, StateTableOfTheSaveDetection) {
  const std::set<std::string> with_save = {"progress_block", "continue_button", "new_family_button"};
  const std::set<std::string> without = {"motto_row", "new_family_primary_button"};
  struct Case {
    const char* what;
    bool file;
    int f2_presses;
    std::set<std::string> shown;
    double buttons_y;
    const char* word;
    const char* year;
    const char* years_left;
  };
  // F2 changes the layout and the status word but not the record: with the file hidden the labels
  // still hold 12 and 8. Without a file they fall back to year 1, which leaves 9.
  const Case cases[] = {
      {"no file", false, 0, without, 1310, "无档", "1", "9"},
      {"file", true, 0, with_save, 1424, "磁盘有档", "12", "8"},
      {"F2 once over a file", true, 1, without, 1310, "无档", "12", "8"},
      {"F2 twice over a file", true, 2, with_save, 1424, "调试有档", "12", "8"},
      {"F2 without a file", false, 1, with_save, 1424, "调试有档", "1", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    if (c.file) g.write_slot(Game::record_at(12));
    g.open("main_menu");
    for (int i = 0; i < c.f2_presses; ++i) g.h.key(SDLK_F2);
    EXPECT_EQ(visible_elements(g), c.shown);
    // Settings and about sit 114 further down when the menu has a save.
    EXPECT_EQ(g.at("settings_button").position().y, c.buttons_y);
    EXPECT_EQ(g.at("about_button").position().y, c.buttons_y);
    EXPECT_EQ(g.at("settings_button").position().x, 210);
    EXPECT_EQ(g.at("about_button").position().x, 560);
    EXPECT_EQ(last_status(g), std::string("主菜单存档：") + c.word + "（F2 切换调试） path=" + g.save.slot_path());
    EXPECT_EQ(g.at_as<Label>("progress_year_label").text(), c.year);
    EXPECT_EQ(g.at_as<Label>("progress_battle_label").text(), c.years_left);
    // One status line per layout pass.
    EXPECT_EQ(g.log.count("主菜单存档："), 1 + c.f2_presses);
  }
}

TEST(MainMenu, ARepeatedF2DoesNotSwitch) {
  Game g;
  g.open("main_menu");
  // A held key sends repeats, and taking them would flip the override back and forth. It must stay
  // at -1, meaning none is set.
  g.h.key(SDLK_F2, /*repeat=*/true);
  EXPECT_TRUE(g.shows("motto_row"));
  EXPECT_EQ(g.save.debug_has_save_override(), -1);
}

TEST(MainMenu, ASchemaOneSaveIsRewrittenOnEntry) {
  Game g;
  Json old = Game::record_at(7);
  // A record without a schema_version is taken as the old schema. Opening the menu must raise it
  // to 2, drop the skill given below and keep year 7.
  old.erase("schema_version");
  old["members"] = Json::array({{{"given_name", "云"}, {"skills", Json::array({{{"id", "force_basic_slash"}}})}}});
  g.write_slot(old);
  g.open("main_menu");
  // Read from the disk, so upgrading the record in memory alone would not pass.
  const Json on_disk = g.saved();
  EXPECT_EQ(on_disk.value("schema_version", 0), 2);
  EXPECT_TRUE(on_disk["members"][0]["skills"].empty());
  EXPECT_EQ(g.at_as<Label>("progress_year_label").text(), "7");
}

TEST(MainMenu, ARecordInMemoryIsNotReadAgain) {
  Game g;
  g.write_slot(Game::record_at(12));
  // Puts year 12 in memory before the file changes to 30. The menu must prefer the record in
  // memory, which may be newer than the file.
  g.save.load_game();
  g.write_slot(Game::record_at(30));  // changed behind the game's back
  g.open("main_menu");
  EXPECT_EQ(g.at_as<Label>("progress_year_label").text(), "12");
  EXPECT_EQ(g.at_as<Label>("progress_battle_label").text(), "8");
}

TEST(MainMenu, NewFamilyWithASaveAsksFirstAndLeavesTheFileAlone) {
  Game g;
  g.write_slot(Game::record_at(12));
  const std::string before = g.saved_text();
  g.open("main_menu");
  g.press("new_family_button");
  EXPECT_EQ(g.screen_name(), "main_menu");
  ASSERT_TRUE(g.shows("overwrite_panel"));
  EXPECT_TRUE(g.shows("overlay_dim"));
  EXPECT_NE(g.h.find_text("正式创建家族后将覆盖当前存档。"), nullptr);
  g.press("确认");
  EXPECT_EQ(g.screen_name(), "create_family");
  // Confirming here only opens the family screen. The old clan stays on disk and in memory until
  // the new one is founded, so the player can still turn back.
  EXPECT_EQ(g.saved_text(), before);
  EXPECT_EQ(g.save.current().value("world", Json::object()).value("year", 0), 12);
}

TEST(MainMenu, NewFamilyWithoutASaveGoesStraightOn) {
  Game g;
  g.open("main_menu");
  g.press("new_family_primary_button");
  EXPECT_EQ(g.screen_name(), "create_family");
}

TEST(MainMenu, F2PretendingNoSaveSkipsTheQuestionAndIsClearedOnTheWayOut) {
  Game g;
  g.write_slot(Game::record_at(12));
  g.open("main_menu");
  // With a file present the first F2 pretends there is none, which brings up the primary button
  // that goes on without a question.
  g.h.key(SDLK_F2);
  g.press("new_family_primary_button");
  EXPECT_EQ(g.screen_name(), "create_family");
  // Were the override to outlive the menu, the founder screen would also believe there is no save
  // and skip its own overwrite question.
  EXPECT_EQ(g.save.debug_has_save_override(), -1);
}

TEST(MainMenu, ContinueLoadsAgainAndAsksForTheMissingHome) {
  Game g;
  g.write_slot(Game::record_at(12));
  g.open("main_menu");
  g.h.key(SDLK_F2);
  g.h.key(SDLK_F2);  // pretending a save
  // Memory still holds year 12 from the menu's opening, so reading 13 afterwards proves that
  // continue loaded the file again.
  g.write_slot(Game::record_at(13));
  g.press("continue_button");
  EXPECT_EQ(g.save.debug_has_save_override(), -1);
  EXPECT_EQ(g.save.current()["world"]["year"], 13);  // read again though a record was in memory
  // The clan home does not exist yet: the change is refused with an error and the title stays.
  EXPECT_TRUE(g.log.contains("no screen named cultivation_home"));
  EXPECT_EQ(g.screen_name(), "main_menu");
}

TEST(MainMenu, ContinueAfterAFailedSaveKeepsTheNewerYear) {
  Game g;
  g.write_slot(Game::record_at(12));
  g.open("main_menu");
  // Reads the file itself, so it can differ from the record in the save service.
  const auto year_on_disk = [&] { return parse_json(read_file(g.save.slot_path()).value_or(""))["world"]["year"]; };
  {
    // Writes are refused while this object lives; the end of the block lets them through again.
    testing::RefusedWrites full;
    g.save.current()["world"]["year"] = 13;  // a year played on, and its save refused
    ASSERT_EQ(g.save.save_game(), SaveError::cannot_write);
    // Continue would normally load the file and bring back year 12. A record whose save failed is
    // newer, so it must be kept as long as it cannot be written.
    g.press("continue_button");
    EXPECT_EQ(g.save.current()["world"]["year"], 13);  // not the older year of the file
    EXPECT_EQ(year_on_disk(), 12);
  }
  g.press("continue_button");  // the disk has room again: written, then read
  EXPECT_EQ(year_on_disk(), 13);
  EXPECT_EQ(g.save.current()["world"]["year"], 13);
  // The successful write also clears the mark of an unwritten record, so a later continue reads
  // the file as usual.
  EXPECT_FALSE(g.save.holds_unwritten());
}

TEST(MainMenu, QuitTriesOnceMoreToWriteAFailedSave) {
  Game g;
  g.write_slot(Game::record_at(12));
  g.open("main_menu");
  {
    // Its block ends before quit is pressed, so the retry meets a disk that takes writes again.
    testing::RefusedWrites full;
    g.save.current()["world"]["year"] = 13;
    ASSERT_EQ(g.save.save_game(), SaveError::cannot_write);
  }
  g.press("settings_button");
  g.settle();
  g.press("退出游戏");
  EXPECT_TRUE(g.h.tree().quit_requested());
  EXPECT_EQ(g.saved()["world"]["year"], 13);
}

// Esc neither leaves the title nor closes a card on it; here a press on the scrim does that.
TEST(MainMenu, EscDoesNothingWithOrWithoutACard) {
  Game g;
  g.open("main_menu");
  g.h.key(SDLK_ESCAPE);
  EXPECT_EQ(g.screen_name(), "main_menu");
  for (const char* button : {"settings_button", "about_button"}) {
    g.press(button);
    const char* card = std::string(button) == "settings_button" ? "settings_panel" : "AboutPanel";
    ASSERT_TRUE(g.shows(card));
    g.h.key(SDLK_ESCAPE);
    EXPECT_TRUE(g.shows(card)) << card;
    EXPECT_EQ(g.screen_name(), "main_menu");
    // The scrim ignores presses for a moment after a card opens, so the time must pass before it
    // is pressed.
    g.h.advance(300);
    g.press_design({540, 200});  // the scrim
    EXPECT_FALSE(g.shows("overlay_host"));
  }
}

TEST(MainMenu, CopyPutsExactlyTheGroupNumberOnTheClipboard) {
  Game g;
  g.open("main_menu");
  g.press("about_button");
  EXPECT_EQ(g.at_as<Label>("GroupNumberLabel").text(), MainMenuScreen::GROUP_NUMBER);
  EXPECT_EQ(g.at_as<Label>("AboutIntro").text(), "第一次做游戏，欢迎体验和交流");
  g.press("CopyGroupButton");
  EXPECT_EQ(g.h.clipboard().text(), MainMenuScreen::GROUP_NUMBER);
  // One press makes one write, and the text is the bare number without a caption.
  EXPECT_EQ(g.h.clipboard().writes(), 1);
  EXPECT_TRUE(g.shows("AboutPanel"));
  // Only one card at a time; the scrim closes it.
  EXPECT_FALSE(g.shows("settings_panel"));
  g.press("×");
  EXPECT_FALSE(g.shows("AboutPanel"));
  EXPECT_FALSE(g.shows("overlay_host"));
}

TEST(MainMenu, TheSettingsCardOffersOnlyQuit) {
  Game g;
  g.open("main_menu");
  g.press("settings_button");
  EXPECT_EQ(g.h.find_shown_text("回到主菜单"), nullptr);
  Control* quit = g.h.find_shown_text("退出游戏");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->position(), (Vec2{194, 444}));
  // Opening the card must not ask to quit by itself; the request comes from the press below.
  EXPECT_FALSE(g.h.tree().quit_requested());
  g.h.press(*quit);
  EXPECT_TRUE(g.h.tree().quit_requested());
}

}  // namespace
}  // namespace kh
