#pragma once
// The layer under every pop-up, dialog, drop-down list and overlay: it darkens the screen
// behind the card and runs the host's action (as a rule, closing the layer) when the player
// taps outside the card. Presses during its first 250 ms are ignored, so the tap that opened
// a pop-up cannot close it again at once. It darkens and takes taps over the whole window, the
// bands beside the design canvas included, though it sits on the canvas like its card.
#include <functional>
#include <memory>

#include "engine/button.hpp"

namespace kh {

struct DimScrim {
  static constexpr Color COLOR = Color{0, 0, 0, 0.48f};
  static constexpr double TAP_GUARD_MS = 250;

  // A flat, full-size button holding the dim layer. The guard runs from the moment it first
  // enters the tree (pop-ups build and add it at once when they open). Like every button it
  // clicks, even for a press that the guard ignores.
  static std::unique_ptr<Button> button(std::function<void()> on_press);
};

}  // namespace kh
