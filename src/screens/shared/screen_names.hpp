#pragma once
// The registered name of every screen of the game. A screen change names its target only
// through these (tree()->change_scene(screen_name::kCultivationHome)), and
// screens/game_screens.cpp registers each screen under its constant.
#include <string_view>

namespace kh::screen_name {

inline constexpr std::string_view kMainMenu = "main_menu";                   // the title screen
inline constexpr std::string_view kCreateFamily = "create_family";           // founding a clan
inline constexpr std::string_view kInitialCharacter = "initial_character";   // the founder
inline constexpr std::string_view kCultivationHome = "cultivation_home";     // the clan home
inline constexpr std::string_view kActionArrangement = "action_arrangement";
inline constexpr std::string_view kAnnualEvents = "annual_events";           // the year's end
inline constexpr std::string_view kRecruitment = "recruitment";
inline constexpr std::string_view kAncestralHall = "ancestral_hall";
inline constexpr std::string_view kPreBattleTeam = "pre_battle_team";
inline constexpr std::string_view kBattle = "battle";

}  // namespace kh::screen_name
