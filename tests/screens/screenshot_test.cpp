// One picture per screen, as a player first sees it, written beside the tests for looking at
// (KH_SCREENSHOT_DIR). Each main element must be drawn at its place: hiding it changes the
// picture inside its rectangle, and only there.
#include <filesystem>

#include "screens/game_fixture.hpp"
#include "kit/layout.hpp"

namespace kh {
namespace {

using testing::Game;

struct Shot : Game {
  Shot() { h.resize(540, 960); }

  void save(const std::string& name) {
    std::filesystem::create_directories(KH_SCREENSHOT_DIR);
    EXPECT_TRUE(h.screenshot(std::string(KH_SCREENSHOT_DIR) + "/" + name + ".png"));
  }

  // How many pixels of the window change when the control is hidden, inside its rectangle
  // (grown by `margin` window pixels for outlines) and outside it.
  struct Change {
    int inside = 0, outside = 0;
  };
  Change hiding(Control& control, double margin = 4) {
    const Image shown = h.capture();
    control.hide();
    const Image hidden = h.capture();
    control.show();
    const Rect area = control.global_rect().grown(margin);
    Change change;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const Rgba a = shown.pixel(x, y), b = hidden.pixel(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) continue;
        (area.contains({x + 0.5, y + 0.5}) ? change.inside : change.outside)++;
      }
    return change;
  }

  // The control sits at `rect` of the canvas and draws there, and nowhere else.
  void expect_drawn_at(std::string_view name, const Rect& rect, int min_pixels = 40) {
    SCOPED_TRACE(std::string(name));
    Control& control = at(name);
    if (rect.w > 0) {
      EXPECT_EQ(control.position(), rect.position());
      EXPECT_EQ(control.size(), rect.size());
    }
    const Change change = hiding(control);
    EXPECT_GE(change.inside, min_pixels);
    EXPECT_EQ(change.outside, 0);
  }
};

TEST(Screenshot, TitleScreenWithASave) {
  Shot g;
  g.write_slot(Game::record_at(12));
  g.open("main_menu");
  g.save("main_menu");
  g.expect_drawn_at("continue_button", {286, 990, 510, 230});
  g.expect_drawn_at("new_family_button", {290, 1238, 500, 136});
  g.expect_drawn_at("settings_button", MainMenuScreen::SETTINGS_RECT_HAS_SAVE);
  g.expect_drawn_at("about_button", MainMenuScreen::ABOUT_RECT_HAS_SAVE);
  g.expect_drawn_at("progress_year_row", {250, 722, 580, 78});
  g.expect_drawn_at("progress_battle_row", {250, 840, 580, 78});
  // The year in red, inside its row.
  const Rect year = g.at("progress_year_label").global_rect();
  const Image picture = g.h.capture();
  bool red = false;
  for (int y = static_cast<int>(year.y); y < year.bottom(); ++y)
    for (int x = static_cast<int>(year.x); x < year.right(); ++x) {
      const Rgba p = picture.pixel(x, y);
      red |= p.r > 120 && p.r > p.g + 40 && p.r > p.b + 40;
    }
  EXPECT_TRUE(red);
}

TEST(Screenshot, FoundingScreen) {
  Shot g;
  g.open("create_family");
  g.save("create_family");
  g.expect_drawn_at("surname_display", {184, 402, 526, 120});
  g.expect_drawn_at("emblem_crane", {58, 768, 220, 220});
  g.expect_drawn_at("emblem_pipa", {802, 1288, 220, 220});
  g.expect_drawn_at("overlay_plum", {}, 20);
  g.expect_drawn_at("back_button", {290, 1534, 500, 84});
  g.expect_drawn_at("establish_button", {180, 1620, 720, 254});
  // The caret blinks red in the field once it is tapped.
  g.press("surname_edit");
  g.h.compose("ou");
  g.save("create_family_composing");
  EXPECT_GE(g.hiding(g.at("caret")).inside, 10);
}

TEST(Screenshot, FounderScreen) {
  Shot g;
  g.open("initial_character");
  g.save("initial_character");
  g.expect_drawn_at("portrait_view", {304, 232, 472, 472});
  g.expect_drawn_at("name_plate", {});
  for (const char* card : {"stat_card_力", "stat_card_技", "stat_card_体", "stat_card_心"}) g.expect_drawn_at(card, {});
  // Below the ring (232 + 236 + 226.56), 4, two rows of stat cards (112, 16 apart) and 20.
  g.expect_drawn_at("reroll_card", {390, 958, 300, 88});
  for (const char* card : {"tip_card_1", "tip_card_2", "tip_card_3"}) g.expect_drawn_at(card, {});
  g.expect_drawn_at("back_button", {290, 1534, 500, 84});
  g.expect_drawn_at("enter_button", {180, 1620, 720, 254});
  // The stat cards stand 4 below the ring, the rule cards in one row as wide as the divider's middle.
  const double ring_bottom = InitialCharacterScreen::PORTRAIT_TOP + 236 + 226.56;
  EXPECT_EQ(g.at("stat_card_力").position(), (Vec2{126, _even(ring_bottom + 4)}));
  EXPECT_EQ(g.at("tip_card_1").position().x, 126);
  EXPECT_EQ(g.at("tip_card_3").rect().right(), 954);
}

}  // namespace
}  // namespace kh
