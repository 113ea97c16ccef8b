// The clan home played through its real buttons: what it shows, where each press leads, the
// seen markers in the save file, the settings card and Esc.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/picture.hpp"
#include "screens/cultivation_home/home_fixture.hpp"
#include "support/refused_writes.hpp"

namespace kh::testing {
namespace {

using cultivation_home::HOME_UI_DIR;

// Plays the home in the headless harness: a test writes a record, opens the screen, reads its
// texts and textures, presses, and then checks where the game went and what the save file holds.
// Screen and save are checked together because a press on a gate does both: it records what was
// seen and changes the screen. Pictures are compared by texture address, and a control that is no
// Picture gives null. Tests that need a second starting state build another Home.
const Texture* texture_of(Control& control) {
  auto* picture = dynamic_cast<Picture*>(&control);
  return picture ? picture->texture().get() : nullptr;
}
// The address serves for comparison and is not read through. This needs PreviewConfig to hand out
// the same texture for the same path.
const Texture* loaded(const std::string& path) { return PreviewConfig::texture(path).get(); }
const Texture* orb(bool lit) {
  return loaded(std::string(HOME_UI_DIR) + (lit ? "06-action-orb-available.png" : "07-action-orb-empty.png"));
}

// Changes a copy, and only inside "world"; a key that is not there yet is added.
Json record_with(Json record, const Json& world_changes) {
  for (auto& [key, value] : world_changes.items()) record["world"][key] = value;
  return record;
}

TEST(HomeScreen, NewGameShowsItsClanYearSeasonGlowsAndCall) {
  Home g;
  g.open_with(new_game_record());
  const std::string on_disk = g.saved_text();
  EXPECT_EQ(g.text("ClanName"), "李氏");
  EXPECT_EQ(g.text("YearText"), "第 1 年");
  EXPECT_EQ(g.text("SeasonText"), "春");
  EXPECT_EQ(g.text("ActionBar/ActionText"), "行动 3");
  EXPECT_EQ(g.text("CountdownText"), "距决战 9 年");
  EXPECT_TRUE(g.shows("CountdownPlaque"));
  EXPECT_EQ(g.text("CallToAction/Content/Caption"), "招募族人");
  EXPECT_EQ(texture_of(g.at("CallToAction/Content/Icon")), loaded(std::string(HOME_UI_DIR) + "12-icon-recruit-family.png"));
  EXPECT_EQ(texture_of(g.at("Scene/Landscape")), loaded("assets/ui/game/cultivation-home-spring-scene.png"));
  for (const char* place : {"backhill", "gatehouse", "mountain_gate"}) EXPECT_TRUE(g.has(std::string(place) + "/Glow")) << place;
  EXPECT_FALSE(g.has("ancestral/Glow"));
  EXPECT_EQ(g.text("ancestral/Name"), "祠\n堂");
  // 3 points of 3 light all three orbs; the maximum sets how many orbs there are, so there is no
  // fourth.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(texture_of(g.at("ActionBar/Orbs/" + std::to_string(i))), orb(true));
  EXPECT_FALSE(g.has("ActionBar/Orbs/3"));
  EXPECT_EQ(g.saved_text(), on_disk);  // entering writes nothing
}

TEST(HomeScreen, PlacesOpenTheirScreensAndTheGatesMarkWhatWasSeen) {
  Home g;
  g.open_with(new_game_record());
  g.press("gatehouse/Hit");
  EXPECT_TRUE(g.went_to("recruitment"));
  EXPECT_EQ(g.saved()["world"]["gatehouse_seen_year"], 1);
  // Opening one gate leaves the other's marker at the -1 of the new record.
  EXPECT_EQ(g.saved()["world"]["mountain_gate_seen_decade"], -1);

  g.back_home();
  // The hall has no marker, so the file must stay the same to the byte.
  const std::string before_hall = g.saved_text();
  g.press("ancestral/Hit");
  EXPECT_TRUE(g.went_to("ancestral_hall"));
  EXPECT_EQ(g.saved_text(), before_hall);

  // Inside both 门房's and 山门's areas, the later place in the table takes the press.
  g.back_home();
  // The mountain gate's area starts at x 480 and y 1000, so this point lies just inside its left
  // edge, where the gatehouse's area still reaches.
  g.press_design({490, 1100});
  EXPECT_TRUE(g.went_to("pre_battle_team"));
  EXPECT_FALSE(g.went_to("recruitment"));
  // Year 1 lies in decade 0, so 0 is the value that marks the gate as seen.
  EXPECT_EQ(g.saved()["world"]["mountain_gate_seen_decade"], 0);

  // The countdown takes no press: on 山门's area it opens the gate, beyond it nothing.
  g.back_home();
  // The countdown spans x 874 to 1042 and the gate's area ends at x 1000, so x 900 lies in both
  // and x 1020 in the countdown alone.
  g.press_design({900, 1376});
  EXPECT_TRUE(g.went_to("pre_battle_team"));
  g.back_home();
  g.press_design({1020, 1376});
  EXPECT_EQ(g.screen_name(), "cultivation_home");
  EXPECT_FALSE(g.log.contains("no screen named"));
}

TEST(HomeScreen, BackhillLeadsToTheActionScreenAndBack) {
  Home g;
  g.open_with(record_with(new_game_record(), {{"action_points", 0}}));
  g.press("backhill/Hit");  // it never glows shut: no points, and it still opens
  // Stops the test here if the screen is another one, before the result of find_text is
  // dereferenced below.
  ASSERT_EQ(g.screen_name(), "action_arrangement");
  g.h.press(*g.h.find_text("< 返回"));
  g.h.frame();
  EXPECT_EQ(g.screen_name(), "cultivation_home");
}

TEST(HomeScreen, CallToActionLeadsWhereItsCaptionSays) {
  // The gatehouse marker of year 1 closes recruiting while the founder is still free, which leaves
  // arranging actions. The next record also makes the founder busy, so scouting comes up.
  const Json busy_year = record_with(new_game_record(), {{"gatehouse_seen_year", 1}});
  Json busy = busy_year;
  busy["members"][0]["action"] = {{"type", "修炼"}, {"years_left", 1}};
  struct Row {
    Json record;
    std::string caption, target;
  };
  const Row rows[] = {
      {new_game_record(), "招募族人", "recruitment"},
      {busy_year, "行动安排", "action_arrangement"},
      {busy, "探查敌情", "pre_battle_team"},
      {record_with(busy, {{"mountain_gate_seen_decade", 0}}), "过年", "annual_events"},
      {record_with(busy, {{"year", 10}, {"action_points", 0}, {"mountain_gate_seen_decade", 0}}), "前往决战",
       "pre_battle_team"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    // A new Home for each row, because the press leaves the screen and may write a marker that
    // would change the next row's call.
    Home g;
    g.open_with(row.record);
    EXPECT_EQ(g.text("CallToAction/Content/Caption"), row.caption);
    // 过年 is the one call here that has no icon.
    EXPECT_EQ(g.has("CallToAction/Content/Icon"), row.caption != "过年");
    g.press("CallToAction");
    EXPECT_TRUE(g.went_to(row.target));
  }
}

TEST(HomeScreen, ABattleYearNotClearedNeverOffersTheNewYear) {
  Home g;
  // The gate is already marked as seen for decade 0, and no points are left. In an ordinary year
  // that leads to the new year; in year 10 the uncleared battle keeps the gate glowing and takes
  // the call.
  g.open_with(record_with(new_game_record(), {{"year", 10}, {"action_points", 0}, {"mountain_gate_seen_decade", 0}}));
  EXPECT_EQ(g.text("CountdownText"), "决战之年");
  EXPECT_TRUE(g.has("mountain_gate/Glow"));
  EXPECT_EQ(g.text("CallToAction/Content/Caption"), "前往决战");

  Home cleared;
  // decade_cleared 0 matches year 10, which is in decade 0, so the plaque and its text both go.
  cleared.open_with(record_with(new_game_record(), {{"year", 10}, {"decade_cleared", 0}}));
  EXPECT_FALSE(cleared.shows("CountdownPlaque"));
  EXPECT_FALSE(cleared.shows("CountdownText"));
}

// An edited save's points past either end of 0..3 show the nearest season's landscape.
TEST(HomeScreen, PointsPastBothEndsShowTheNearestLandscape) {
  for (auto [points, season, scene] : {std::tuple{-2, "冬", "winter"}, {5, "春", "spring"}}) {
    SCOPED_TRACE(points);
    Home g;
    // The record still says "春" in its season key, so the winter of the -2 row shows that the
    // season comes from the points and not from the stored text.
    g.open_with(record_with(new_game_record(), {{"action_points", points}}));
    EXPECT_EQ(g.text("SeasonText"), season);
    EXPECT_EQ(texture_of(g.at("Scene/Landscape")),
              loaded("assets/ui/game/cultivation-home-" + std::string(scene) + "-scene.png"));
  }
}

TEST(HomeScreen, NoPointsIsWinterWithEveryOrbEmpty) {
  Home g;
  g.open_with(record_with(new_game_record(), {{"action_points", 0}, {"action_points_max", 4}}));
  EXPECT_EQ(g.text("SeasonText"), "冬");
  EXPECT_EQ(g.text("ActionBar/ActionText"), "行动 0");
  EXPECT_EQ(texture_of(g.at("Scene/Landscape")), loaded("assets/ui/game/cultivation-home-winter-scene.png"));
  // The maximum of 4 gives four orbs, and with 0 points none is lit.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(texture_of(g.at("ActionBar/Orbs/" + std::to_string(i))), orb(false));
  // Only three orbs have room in the bar: the fourth lies past its end.
  EXPECT_GT(g.at("ActionBar/Orbs/3").rect().right(), g.at("ActionBar").size().x);
  EXPECT_LT(g.at("ActionBar/Orbs/2").rect().right(), g.at("ActionBar").size().x);
}

TEST(HomeScreen, OrbsAreCappedAndMorePointsThanOrbsLightThemAll) {
  Home g;
  // The maximum comes from the save and may be huge, so the number of orbs stops at 12, indices 0
  // to 11, and does not grow with it.
  g.open_with(record_with(new_game_record(), {{"action_points", 5}, {"action_points_max", 1e12}}));
  EXPECT_TRUE(g.has("ActionBar/Orbs/11"));
  EXPECT_FALSE(g.has("ActionBar/Orbs/12"));
  Home few;
  // 5 points on 2 orbs light both and add no third.
  few.open_with(record_with(new_game_record(), {{"action_points", 5}, {"action_points_max", 2}}));
  EXPECT_EQ(texture_of(few.at("ActionBar/Orbs/1")), orb(true));
  EXPECT_FALSE(few.has("ActionBar/Orbs/2"));
}

TEST(HomeScreen, NoSaveOrADamagedOneShowsTheDefaultsAndWritesNothing) {
  for (const char* on_disk : {"", "{not json"}) {
    SCOPED_TRACE(on_disk);
    Home g;
    // Set after Home is built, because its constructor resets PreviewConfig and puts its own
    // surname there.
    PreviewConfig::draft_surname = "林";
    // One row leaves the disk without a save. The other writes broken text straight into the slot,
    // and the folder has to exist before that.
    if (*on_disk != '\0') {
      make_dirs(SaveManager::save_dir());
      ASSERT_TRUE(write_file_atomic(g.save.slot_path(), on_disk).ok);
    }
    g.open();
    EXPECT_EQ(g.text("ClanName"), "林氏");
    EXPECT_EQ(g.text("YearText"), "第 1 年");
    EXPECT_EQ(g.text("SeasonText"), "春");
    EXPECT_TRUE(g.has("ActionBar/Orbs/2"));
    EXPECT_EQ(g.text("CallToAction/Content/Caption"), "招募族人");
    g.press("gatehouse/Hit");
    EXPECT_TRUE(g.went_to("recruitment"));
    // With no record in memory there is nothing to mark, so the press changes the screen and
    // leaves the disk alone. A damaged file keeps its exact text and is not replaced by a default
    // record.
    EXPECT_EQ(g.saved_text(), on_disk);
    g.back_home();
    g.press("mountain_gate/Hit");
    EXPECT_TRUE(g.went_to("pre_battle_team"));
    EXPECT_EQ(g.saved_text(), on_disk);
    EXPECT_TRUE(g.save.current().empty());
  }
}

TEST(HomeScreen, AFailedSaveShowsItsNoticeAndTheNextSaveThatCanWriteWritesIt) {
  Home g;
  g.open_with(new_game_record());
  const std::string on_disk = g.saved_text();
  {
    // Writes are refused until this block ends. The press must fall inside it, and the later saves
    // outside it.
    RefusedWrites full;
    g.press("gatehouse/Hit");
  }
  EXPECT_EQ(g.saved_text(), on_disk);
  EXPECT_TRUE(g.log.contains("File too large"));  // the system's reason, in the log
  // The notice shows over the screen the press led to, and takes no press from it.
  g.h.frame();
  Control* notice = g.save_notice->notice();
  ASSERT_NE(notice, nullptr);
  // The notice hangs on the screen now current, the one the press led to, and not on the home that
  // asked for the save.
  EXPECT_EQ(notice->parent(), g.h.tree().current_screen());
  EXPECT_EQ(ScreenFixture::texts_in(*notice), std::vector<std::string>{"存档失败：文件超出大小限制"});
  EXPECT_EQ(notice->mouse_filter(), MouseFilter::Ignore);
  // Goes a little past the show time, after which the notice has removed itself and the pointer is
  // null again.
  g.h.advance(SaveNotice::SHOW_MS + 100);
  EXPECT_EQ(g.save_notice->notice(), nullptr);

  g.back_home();
  g.press("mountain_gate/Hit");  // this save can write: the held year goes with it
  EXPECT_EQ(g.saved()["world"]["gatehouse_seen_year"], 1);
  EXPECT_EQ(g.saved()["world"]["mountain_gate_seen_decade"], 0);
  // The service stops holding unwritten changes once a write has gone through.
  EXPECT_FALSE(g.save.holds_unwritten());
}

TEST(HomeScreen, ReturnToTheMenuAndQuitWriteAFailedSaveFirst) {
  // Both ways out of the game must write what an earlier failed save left in memory, or the seen
  // marker would be lost.
  for (const char* action : {"回到主菜单", "退出游戏"}) {
    SCOPED_TRACE(action);
    Home g;
    g.open_with(new_game_record());
    {
      RefusedWrites full;
      g.press("gatehouse/Hit");
    }
    g.back_home();
    g.press("SettingsButton");
    g.settle();
    g.h.press(*g.h.find_text(action));
    // The refused write left the file at the -1 of the new record, so a 1 here was written after
    // the refusal ended.
    EXPECT_EQ(g.saved()["world"]["gatehouse_seen_year"], 1);
    EXPECT_FALSE(g.save.holds_unwritten());
  }
}

TEST(HomeScreen, SettingsCardAndEsc) {
  Home g;
  g.open_with(new_game_record());
  g.press("SettingsButton");
  ASSERT_TRUE(g.shows("SettingsOverlay/SettingsCard"));
  EXPECT_NE(g.h.find_text("回到主菜单"), nullptr);
  EXPECT_NE(g.h.find_text("退出游戏"), nullptr);
  // The first Esc closes the card and stays on the home; the second, with no card open, leaves the
  // home.
  g.h.key(SDLK_ESCAPE);
  EXPECT_FALSE(g.shows("SettingsOverlay"));
  EXPECT_EQ(g.screen_name(), "cultivation_home");
  g.h.key(SDLK_ESCAPE);
  g.h.frame();
  EXPECT_EQ(g.screen_name(), "initial_character");

  Home menu;
  menu.open_with(new_game_record());
  menu.press("SettingsButton");
  menu.h.advance(300);  // past the scrim's guard
  menu.h.press(*menu.h.find_text("退出游戏"));
  // Quitting sets a request on the tree and the harness runs on, so the same card can still take
  // the press for the main menu below.
  EXPECT_TRUE(menu.h.tree().quit_requested());
  menu.h.press(*menu.h.find_text("回到主菜单"));
  menu.h.frame();
  EXPECT_EQ(menu.screen_name(), "main_menu");
}

}  // namespace
}  // namespace kh::testing
