#pragma once
// A message for the player in a box of the system's own, shown before (or without) any window
// of the game; it waits until the player closes it. Where no box can be shown (no display),
// nothing shows and the call returns at once.
#include <string>

namespace kh {

void show_message_box(const std::string& title, const std::string& text);

}  // namespace kh
