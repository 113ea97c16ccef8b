// Where the clan home puts things, and what its tune files change, clamps included.
#include <gtest/gtest.h>

#include "engine/label.hpp"
#include "engine/nine_patch.hpp"
#include "engine/picture.hpp"
#include "screens/cultivation_home/home_fixture.hpp"
#include "screens/cultivation_home/home_pictures.hpp"
#include "kit/tune_files.hpp"
#include "screens/cultivation_home/home_tune.hpp"

namespace kh::testing {
namespace {

using namespace cultivation_home;

TEST(HomeLayout, WithoutTuneFiles) {
  Home g;
  g.open_with(new_game_record());
  // The header row is the year plaque's height.
  EXPECT_EQ(g.at("YearText").size().y, 80);
  EXPECT_EQ(g.at("ActionBar").size().y, 80);
  EXPECT_GE(g.at("ActionBar").size().x, 190);
  EXPECT_EQ(g.at("ActionBar/Orbs/0").size(), (Vec2{46, 46}));
  EXPECT_EQ(g.at("SettingsButton").rect(), (Rect{1000, g.at("ActionBar").position().y, 80, 80}));
  EXPECT_EQ(g.at("CountdownPlaque").rect(), (Rect{874, 1352, 168, 48}));
  EXPECT_EQ(g.at("CallToAction").rect(), (Rect{180, 1620, 720, 254}));
  // The clan plaque's opaque part starts one pixel in, its outline under it at the same place.
  const TexturePtr clan = PreviewConfig::texture(std::string(HOME_UI_DIR) + "01-clan-name-plaque.png");
  const Rect inset = _opaque_inset(clan, {278, 132});
  EXPECT_EQ(g.at("ClanName").position(), (Vec2{1 - inset.x, 1 - inset.y}));
  EXPECT_EQ(g.at("ClanPlaqueStroke").rect(), g.at("ClanName").rect());
  // The landscape covers the canvas exactly, the whole picture shown.
  auto& landscape = dynamic_cast<Picture&>(g.at("Scene/Landscape"));
  EXPECT_EQ(landscape.rect(), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(landscape.region(), landscape.texture()->image().bounds());
  // Each place's plaque stays at its table position inside its hit area.
  EXPECT_EQ(g.at("mountain_gate").rect(), (Rect{480, 1000, 520, 420}));
  EXPECT_EQ(g.at("mountain_gate/Plaque").rect(), (Rect{440, 120, 76, 220}));
  EXPECT_EQ(g.at("mountain_gate/Glow").rect(), (Rect{440 - 32, 120 - 32, 76 + 64, 220 + 64}));
}

TEST(HomeLayout, RailWidthIsHeldBetween200And1400) {
  for (auto [file, width] : {std::pair{R"({"total_w": 100})", 200.0}, {R"({"total_w": 2000})", 1400.0},
                             {R"({"total_w": 701})", 700.0}}) {
    Home g;
    g.write_tune("header-rail-tune.json", file);
    g.open_with(new_game_record());
    EXPECT_EQ(g.at("HeaderRail").size().x, width) << file;
    EXPECT_EQ(g.at("HeaderRail").position().x, _even((1080 - width) / 2)) << file;
  }
}

TEST(HomeLayout, CountdownPlacement) {
  struct Row {
    const char* file;
    Rect box;
  };
  for (const Row& row : {Row{R"({"pos_x": 10, "width": 100, "gap_from_plaque": 20})", {908, 1360, 100, 48}},
                         Row{R"({"pos_x": 11, "pos_y": 501, "height": 61})", {10, 500, 168, 60}}}) {
    Home g;
    g.write_tune("mountain-countdown-tune.json", row.file);
    g.open_with(new_game_record());
    EXPECT_EQ(g.at("CountdownPlaque").rect(), row.box) << row.file;
    EXPECT_EQ(g.at("CountdownText").rect(), row.box) << row.file;
  }
}

TEST(HomeLayout, HitAreasMovedByTheTuneFile) {
  Home g;
  g.write_tune("location-hit-tune.json",
                         R"({"mountain_gate": {"x": 101, "y": 1500, "w": 200, "h": 100}, "backhill": 5,
                             "nowhere": {"x": 0}, "gatehouse": {"w": 300}})");
  g.open_with(new_game_record());
  EXPECT_EQ(g.at("mountain_gate").rect(), (Rect{100, 1500, 200, 100}));
  EXPECT_EQ(g.at("backhill").rect(), (Rect{560, 300, 440, 360}));
  EXPECT_EQ(g.at("gatehouse").rect(), (Rect{80, 840, 300, 340}));
  // The plaque still shows where the table puts it, but no longer opens the gate.
  EXPECT_TRUE(g.shows("mountain_gate/Plaque"));
  g.press_design({958, 1230});
  EXPECT_EQ(g.screen_name(), "cultivation_home");
  EXPECT_FALSE(g.log.contains("no screen named"));
  g.press_design({200, 1550});
  EXPECT_TRUE(g.went_to("pre_battle_team"));
  EXPECT_EQ(g.saved()["world"]["mountain_gate_seen_decade"], 0);
}

TEST(HomeLayout, LandscapeScaleCropsOrLeavesPaperShowing) {
  Home large;
  large.write_tune("cultivation-scene-tune.json", R"({"scale": 10})");
  large.open_with(new_game_record());
  // Only the part on the canvas is drawn: about a tenth of the picture each way, never a
  // picture ten times the canvas.
  auto& cropped = dynamic_cast<Picture&>(large.at("Scene/Landscape"));
  ASSERT_TRUE(cropped.region().has_value());
  EXPECT_LE(cropped.region()->w, cropped.texture()->width() / 10 + 1);
  EXPECT_LE(cropped.rect().right(), 1080 + 10);
  EXPECT_LE(cropped.rect().bottom(), 1920 + 10);

  Home small;
  small.write_tune("cultivation-scene-tune.json", R"({"scale": 0.5, "offset_x": 3})");
  small.open_with(new_game_record());
  EXPECT_EQ(small.at("Scene/Landscape").rect(), (Rect{2, 0, 540, 960}));
  const Color paper = small.h.pixel(350, 630);  // bottom right, beyond the landscape
  EXPECT_NEAR(paper.r, 0xf3 / 255.0, 0.02);
  EXPECT_NEAR(paper.b, 0xdf / 255.0, 0.02);

  Home none;
  none.write_tune("cultivation-scene-tune.json", R"({"scale": 0})");
  none.open_with(new_game_record());
  EXPECT_FALSE(none.has("Scene/Landscape"));
}

TEST(HomeLayout, TuneValuesAreHeldToSaneRanges) {
  Home g;
  g.write_tune("clan-plaque-tune.json", R"({"font_size": 10000, "outline_size": -3})");
  g.write_tune("year-plaque-tune.json", R"({"font_size": 0, "height": 1e9})");
  g.write_tune("season-plaque-tune.json", R"({"width": 0})");
  g.write_tune("header-rail-tune.json", R"({"margin_left": -20, "margin_top": 1e12})");
  g.write_tune("location-plaque-tune.json", R"({"font_size": -1, "height": -220})");
  g.write_tune("mountain-countdown-tune.json", R"({"font_size": 1e9, "width": 0})");
  g.open_with(new_game_record());
  EXPECT_EQ(dynamic_cast<Label&>(g.at("ClanName")).font_size(), 400);
  EXPECT_EQ(dynamic_cast<Label&>(g.at("ClanName")).outline_size(), 0);
  EXPECT_EQ(dynamic_cast<Label&>(g.at("YearText")).font_size(), 38);
  EXPECT_EQ(g.at("YearText").size().y, TUNE_LENGTH_MAX);
  EXPECT_FALSE(g.shows("SeasonText"));
  auto& rail = dynamic_cast<NinePatch&>(g.at("HeaderRail"));
  EXPECT_EQ(rail.margins().left, 0);
  EXPECT_EQ(rail.margins().right, 24);
  // Places of no height draw no plaque, glow or name, and keep their hit areas.
  EXPECT_FALSE(g.has("gatehouse/Plaque"));
  EXPECT_FALSE(g.has("gatehouse/Name"));
  EXPECT_TRUE(g.has("gatehouse/Hit"));
  EXPECT_EQ(dynamic_cast<Label&>(g.at("CountdownText")).font_size(), 400);
  EXPECT_FALSE(g.shows("CountdownText"));
}

TEST(HomeLayout, TwoEntriesComputeTheGlowStrokeAndBarOnce) {
  forget_kept_pictures();
  Home g;
  g.open_with(new_game_record());
  const PictureWork first = picture_work();
  EXPECT_EQ(first.glows, 1);
  EXPECT_EQ(first.strokes, 1);
  EXPECT_EQ(first.bars, 1);
  g.open();
  const PictureWork second = picture_work();
  EXPECT_EQ(second.glows, 1);
  EXPECT_EQ(second.strokes, 1);
  EXPECT_EQ(second.bars, 1);
}

}  // namespace
}  // namespace kh::testing
