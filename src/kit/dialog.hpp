#pragma once
// The 620 × 400 confirmation dialog, centred on the canvas in a screen's overlay: a paper
// frame, a title, the close mark, a wrapped body and, when there is something to confirm,
// the red confirm button. The card stops presses, so only a tap beside it reaches the scrim.
//
//   auto* dialog = _make_dialog(*overlay_, "立族", "立族后将覆盖已有存档。", "确认", [this] { found(); });
//   overlay_->open(dialog);
#include <string>

#include "engine/text.hpp"
#include "kit/buttons.hpp"
#include "kit/overlay.hpp"

namespace kh {

inline constexpr Vec2 CONFIRM_POPUP_SIZE{620, 400};
inline constexpr Vec2 CONFIRM_TEXT_BTN{234, 78};

// The inks of a dialog: the title screen writes its body in DIALOG_INK 2c241c and its close
// mark in 594b3c, the founder screen in its paper palette's INK and MUTED.
struct DialogLook {
  Color title = card_palette::INK_DEEP;
  Color body = card_palette::INK;
  CloseColors close;
};

// The card with its frame, title and close mark (which hides the overlay), added hidden to the
// overlay; the About card builds its own content on it.
Control* _make_dialog_card(Overlay& overlay, std::string title_text, const DialogLook& look = {});

// The whole dialog. Without both a confirm text and an action it has no button, and its body
// takes the taller box.
Control* _make_dialog(Overlay& overlay, std::string title_text, std::string body_text, std::string confirm_text = "",
                      Action on_confirm = {}, const DialogLook& look = {});
// The same with a rich body: runs with a colour of their own (an AP cost in red, a stat in its
// colour) among the body's ink.
Control* _make_dialog(Overlay& overlay, std::string title_text, RichText body, std::string confirm_text = "",
                      Action on_confirm = {}, const DialogLook& look = {});

}  // namespace kh
