#pragma once
// The one way to renew content that a screen or pop-up rebuilds: renew_content gives its
// container emptied (made on first use), and the new content is built into it.
//
//   Control& content = renew_content(*panel_, panel_content_, inner_rect);
//   add_label(content, ...);
//
// A rebuild often starts from a press on a control of the very content it replaces (the
// person detail's follow toggle makes its host open it again). So the old children are hidden
// at once, take no more presses, and are freed at the end of the frame: the pressed control
// outlives its own press handling. Outside the tree no handler can be running, and the
// children go at once.
#include <optional>

#include "engine/control.hpp"

namespace kh {

// Hides every child of `parent` and frees it at the end of the frame (at once outside the tree).
void discard_children(Control& parent);

// The content container of `host`, kept in `content`: made on first use, covering `rect` in
// the host (the whole host without one) and letting presses through to what it holds; then
// emptied by discard_children at every call.
Control& renew_content(Control& host, Control*& content, std::optional<Rect> rect = std::nullopt);

}  // namespace kh
