/*
 * Holds one table that pairs each screen's name with a function that makes it, and serves both
 * public functions from it. register_game_screens hands the pairs to the scene tree, while
 * game_screen_names copies out just the names, so the two cannot list different screens. The order
 * of the rows is the order of registration and of the returned names.
 */
#include "screens/game_screens.hpp"

#include <memory>

#include "engine/scene_tree.hpp"
#include "screens/action_arrangement/action_arrangement_screen.hpp"
#include "screens/ancestral_hall/ancestral_hall_screen.hpp"
#include "screens/annual_events/annual_events_screen.hpp"
#include "screens/battle/battle_screen.hpp"
#include "screens/create_family/create_family_screen.hpp"
#include "screens/cultivation_home/cultivation_home_screen.hpp"
#include "screens/initial_character/initial_character_screen.hpp"
#include "screens/main_menu/main_menu_screen.hpp"
#include "screens/pre_battle_team/pre_battle_team_screen.hpp"
#include "screens/recruitment/recruitment_screen.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

namespace {

struct Entry {
  std::string_view name;
  // A plain function pointer, so a maker carries no state of its own.
  std::unique_ptr<Screen> (*make)();
};

// T must derive from Screen and be constructible without arguments. Each call makes a new screen,
// owned by the caller.
template <class T>
std::unique_ptr<Screen> make_screen() {
  return std::make_unique<T>();
}

// Built at the first call and kept, so the returned reference stays valid between calls.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> list = {
      {screen_name::kMainMenu, make_screen<MainMenuScreen>},
      {screen_name::kCreateFamily, make_screen<CreateFamilyScreen>},
      {screen_name::kInitialCharacter, make_screen<InitialCharacterScreen>},
      {screen_name::kCultivationHome, make_screen<CultivationHomeScreen>},
      {screen_name::kRecruitment, make_screen<RecruitmentScreen>},
      {screen_name::kActionArrangement, make_screen<ActionArrangementScreen>},
      {screen_name::kAnnualEvents, make_screen<AnnualEventsScreen>},
      {screen_name::kPreBattleTeam, make_screen<PreBattleTeamScreen>},
      {screen_name::kBattle, make_screen<BattleScreen>},
      {screen_name::kAncestralHall, make_screen<AncestralHallScreen>},
  };
  return list;
}

}  // namespace

void register_game_screens(SceneTree& tree) {
  for (const Entry& entry : entries()) tree.register_screen(entry.name, entry.make);
}

const std::vector<std::string_view>& game_screen_names() {
  // Filled once by the lambda; later calls return the same vector.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Entry& entry : entries()) out.push_back(entry.name);
    return out;
  }();
  return names;
}

}  // namespace kh
