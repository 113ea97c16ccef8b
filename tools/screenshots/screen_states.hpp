#pragma once
// The states of the game's screens that the screenshot tool draws and the every-screen check
// (tests/screens_shots) reads for colliding or escaping text.
//
// How a screen takes part:
//   - as it opens, over the sample clan: every registered screen, with nothing to add here;
//   - each pop-up, card, dialog or drop-down list it can show: one line in the table of
//     screen_states.cpp, naming the state and the taps that open it from the screen as it
//     opens. A tap names a control by its node name or by the text it shows (a button before
//     a label of the same text); the first visible match is pressed, then the stage lets the
//     opening settle (or, for a state caught in motion, waits the state's own time after the
//     last tap). Add the line when
//     you build the pop-up, so its picture and its check come with it.
#include <string>
#include <string_view>
#include <vector>

namespace kh {

class ScreenStage;

struct ScreenState {
  std::string_view screen;
  std::string_view name;               // empty: the screen as it opens
  std::vector<std::string_view> taps;  // node names or shown texts, pressed in turn
  double last_settle_ms = 0;           // after the last tap, for a state caught in motion; 0: settled
  // After the taps, what a list of taps cannot say (a battle fought to its end); false when
  // the state was not reached.
  bool (*play)(ScreenStage&) = nullptr;

  // "<screen>" or "<screen>-<name>": the picture's file name without ".png".
  std::string label() const;
};

// Every registered screen as it opens, each followed by its listed pop-up states.
std::vector<ScreenState> screen_states();

// Opens the state's screen on the stage and presses its taps. False, with `missing` set to
// the tap that found nothing visible, when the state cannot be reached.
bool show_state(ScreenStage& stage, const ScreenState& state, std::string* missing = nullptr);

}  // namespace kh
