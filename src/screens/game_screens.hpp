#pragma once
// Every screen of the game, registered by name. The game registers them all at start; the
// screenshot tool and the screen tests walk the same list, so a new screen is added here once.
#include <string_view>
#include <vector>

namespace kh {

class SceneTree;

void register_game_screens(SceneTree& tree);
// The registered names, in the order a player first meets the screens.
const std::vector<std::string_view>& game_screen_names();

}  // namespace kh
