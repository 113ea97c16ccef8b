#pragma once
// A pop-up rebuilds its whole content at every opening, often from a press on a control of the
// very content it replaces (the person detail's follow toggle makes its host open it again).
// So the old content is hidden at once, takes no more presses, and is freed at the end of the
// frame: the pressed control outlives its own press handling.
#include "engine/control.hpp"

namespace kh {

// Retires `old_content` (when there is one) and adds a fresh, empty content layer to `popup`,
// filling it and letting presses through to what it holds.
Control* renew_popup_content(Control& popup, Control* old_content);

}  // namespace kh
