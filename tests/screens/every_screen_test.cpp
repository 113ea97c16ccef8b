// Each screen of the game opens over a founded clan with every picture it asks for, and in
// every state the screenshot tool draws, its texts stay apart, inside their frames, clear of
// the pictures around them and readable against what they are drawn on.
//
// A screen registered in game_screens.cpp takes part as it opens with nothing more to do; its
// pop-ups, cards and dialogs take part through one line each in
// tools/screenshots/screen_states.cpp (the taps that open them), see screen_states.hpp.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/log.hpp"
#include "core/rng.hpp"
#include "rules/stat_four_row.hpp"
#include "screen_stage.hpp"
#include "screen_states.hpp"
#include "screens/game_screens.hpp"
#include "screens/kept_inks.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/text_ink.hpp"

namespace kh {
namespace {

TEST(EveryScreen, OpensWithNoMissingPicture) {
  log::Capture log;
  SeededRng rng(3);
  // A third of the canvas: the pictures loaded are the same, the drawing is quicker.
  ScreenStage stage(KH_RESOURCE_DIR, rng, 360, 640);
  ASSERT_EQ(stage.clan()["members"].size(), 5u);
  for (std::string_view screen : game_screen_names()) {
    SCOPED_TRACE(std::string(screen));
    log.clear();
    stage.show(screen);
    EXPECT_EQ(stage.harness().tree().current_screen_name(), screen);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("Texture missing"), std::string::npos) << line.text;
  }
}

// The clan a hundredfold stronger, at three digits (399.9, 799.9), the founder at the widest a
// stat row must hold, 999.9. Not in the battle: there the first skill would end the fight
// before its cards open, and the cards draw the same kit stat row as the other screens.
void stats_in_three_digits(std::string_view screen, Json& record) {
  if (screen == screen_name::kBattle) return;
  for (Json& person : record["members"])
    for (std::string_view stat : StatFourRow::NAMES)
      person["stats"][std::string(stat)] = std::min(999.9, StatFourRow::read_named(person["stats"], stat) * 100 + 99.9);
  for (std::string_view stat : StatFourRow::NAMES) record["members"][0]["stats"][std::string(stat)] = 999.9;
}

// The clan and the founder of the screenshots, at the design size, so the glyphs are read as
// the player's full-size window draws them; with `stronger`, its stats at three digits.
void check_every_state(bool stronger) {
  SeededRng rng(ScreenStage::PICTURE_SEED);
  ScreenStage::seed_shared_rng();
  ScreenStage stage(KH_RESOURCE_DIR, rng, 1080, 1920);
  if (stronger) stage.set_record_edit(stats_in_three_digits);
  for (const ScreenState& state : screen_states()) {
    SCOPED_TRACE(state.label());
    std::string missing;
    ASSERT_TRUE(show_state(stage, state, &missing)) << "nothing visible to tap for " << missing;
    std::vector<testing::TextFault> faults = testing::text_faults(stage.harness().root());
    // A state caught in motion has a skill's picture, a cast ring or a fading float passing
    // over the HUD on purpose, for a moment; the HUD beneath is read in the settled states.
    if (state.last_settle_ms == 0) {
      for (auto& f : testing::picture_faults(stage.harness().root())) faults.push_back(std::move(f));
      for (auto& f : testing::contrast_faults(stage.harness(), testing::kept_inks())) faults.push_back(std::move(f));
    }
    EXPECT_TRUE(faults.empty()) << testing::describe(faults);
  }
}

TEST(EveryScreen, EveryStateKeepsItsTextsReadableApartAndInsideTheirFrames) { check_every_state(false); }

TEST(EveryScreen, ThreeDigitStatsKeepClearOfTheirGlyphs) { check_every_state(true); }

}  // namespace
}  // namespace kh
