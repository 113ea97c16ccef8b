// Each screen of the game opens over a founded clan with every picture it asks for: a missing
// file is logged by the picture loader, and would show as a hole in the finished game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/log.hpp"
#include "core/rng.hpp"
#include "screen_stage.hpp"
#include "screens/game_screens.hpp"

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

}  // namespace
}  // namespace kh
