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
#include "kit/palettes.hpp"
#include "rules/stat_four_row.hpp"
#include "screens/battle/battle_palette.hpp"
#include "screen_stage.hpp"
#include "screen_states.hpp"
#include "screens/game_screens.hpp"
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

// Texts of the game's own colours on the game's own paper that read below the contrast a
// text needs, kept as they are.
const std::vector<testing::ContrastExemption>& exemptions() {
  static const std::vector<testing::ContrastExemption> kept = {
      {Color::rgb(StatFourRow::COLORS[3]), "心", 2.5, "心's own colour, 2.6:1 on card paper"},
      {battle_palette::ALLY_BLUE, "", 3.5, "the player's side colour, 3.7:1 on card paper"},
      {card_palette::MUTED, "SkillButton", 1.7, "a battle skill that cannot be used now, MUTED at 55 %"},
      {card_palette::MUTED, "action_skill_picker", 3.1, "a skill the person cannot study yet, dimmed"},
      {Color::rgb(0x7a6e63), "recruited_row", 1.7, "a candidate already recruited, dimmed"},
      {Color::white(), "preset_save", 3.0, "the save button, veiled while the preset has no name"},
      // The selected recruit's deeper fill, d0ae98, under the row's own inks.
      {card_palette::MUTED, "candidate_row", 4.0, "MUTED, 4.1:1 on the selected recruit's fill"},
      {Color::rgb(StatFourRow::COLORS[0]), "candidate_row", 3.7, "力's colour, 3.8:1 on the selected recruit's fill"},
      {Color::rgb(StatFourRow::COLORS[1]), "candidate_row", 3.2, "技's colour, 3.3:1 on the selected recruit's fill"},
      {Color::rgb(StatFourRow::COLORS[2]), "candidate_row", 4.2, "体's colour, 4.2:1 on the selected recruit's fill"},
      {Color::rgb(StatFourRow::COLORS[3]), "candidate_row", 1.8, "心's colour, 1.9:1 on the selected recruit's fill"},
  };
  return kept;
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
      for (auto& f : testing::contrast_faults(stage.harness(), exemptions())) faults.push_back(std::move(f));
    }
    EXPECT_TRUE(faults.empty()) << testing::describe(faults);
  }
}

TEST(EveryScreen, EveryStateKeepsItsTextsReadableApartAndInsideTheirFrames) { check_every_state(false); }

TEST(EveryScreen, ThreeDigitStatsKeepClearOfTheirGlyphs) { check_every_state(true); }

}  // namespace
}  // namespace kh
