// What a fresh Esc does on every registered screen with nothing of its own open: the table
// below is the game's rule, one row a screen. A screen registered without a row fails here,
// so a new screen says what its Esc does.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/rng.hpp"
#include "engine/scene_tree.hpp"
#include "screen_stage.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {
namespace {

using namespace screen_name;

// The screen a fresh Esc leads to; the screen itself where Esc leaves it in place.
const std::map<std::string_view, std::string_view>& escape_table() {
  static const std::map<std::string_view, std::string_view> table = {
      {kMainMenu, kMainMenu},  // the title screen takes no Esc
      {kCreateFamily, kMainMenu},
      {kInitialCharacter, kCreateFamily},
      {kCultivationHome, kInitialCharacter},
      {kActionArrangement, kCultivationHome},
      {kAnnualEvents, kCultivationHome},
      {kRecruitment, kCultivationHome},
      {kAncestralHall, kCultivationHome},
      {kPreBattleTeam, kCultivationHome},
      {kBattle, kBattle},  // it asks whether to retreat
  };
  return table;
}

class StandIn final : public Screen {};

TEST(EscapeTable, EveryScreenWithNothingOpen) {
  SeededRng rng(5);
  ScreenStage stage(KH_RESOURCE_DIR, rng, 360, 640);
  SceneTree& tree = stage.harness().tree();
  // Where Esc leads must exist, even while that screen is not built yet.
  for (const auto& [screen, target] : escape_table())
    if (!tree.has_screen(target)) tree.register_screen(target, [] { return std::make_unique<StandIn>(); });

  for (std::string_view screen : game_screen_names()) {
    SCOPED_TRACE(std::string(screen));
    const auto row = escape_table().find(screen);
    ASSERT_NE(row, escape_table().end()) << "add the screen's row to the Esc table";
    stage.show(screen);
    stage.harness().key(SDLK_ESCAPE);
    stage.harness().frame();
    EXPECT_EQ(tree.current_screen_name(), row->second);
  }
}

}  // namespace
}  // namespace kh
