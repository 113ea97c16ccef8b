// Each screen of the game opens over a founded clan with every picture it asks for, and in
// every state the screenshot tool draws, its texts stay apart and inside their frames.
//
// A screen registered in game_screens.cpp takes part as it opens with nothing more to do; its
// pop-ups, cards and dialogs take part through one line each in
// tools/screenshots/screen_states.cpp (the taps that open them), see screen_states.hpp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/log.hpp"
#include "core/rng.hpp"
#include "screen_stage.hpp"
#include "screen_states.hpp"
#include "screens/game_screens.hpp"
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

TEST(EveryScreen, EveryStateKeepsItsTextsApartAndInsideTheirFrames) {
  // The clan and the founder of the screenshots, at the design size, so the glyphs are read
  // as the player's full-size window draws them.
  SeededRng rng(ScreenStage::PICTURE_SEED);
  ScreenStage::seed_shared_rng();
  ScreenStage stage(KH_RESOURCE_DIR, rng, 1080, 1920);
  for (const ScreenState& state : screen_states()) {
    SCOPED_TRACE(state.label());
    std::string missing;
    ASSERT_TRUE(show_state(stage, state, &missing)) << "nothing visible to tap for " << missing;
    const std::vector<testing::TextFault> faults = testing::text_faults(stage.harness().root());
    EXPECT_TRUE(faults.empty()) << testing::describe(faults);
  }
}

}  // namespace
}  // namespace kh
