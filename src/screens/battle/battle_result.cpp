// The result card over the finished battle, and the victory record it writes.
#include "battle/battle_state.hpp"
#include "engine/label.hpp"
#include "engine/scene_tree.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/overlay.hpp"
#include "kit/palettes.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "screens/battle/battle_frame.hpp"
#include "screens/battle/battle_screen.hpp"
#include "screens/battle/battle_victory.hpp"

namespace kh {

using namespace card_palette;

namespace {
// The card's place on the screen. Its children are placed relative to the card, so their sums use
// only the width 760 and the height 520.
constexpr Rect kCardRect{160, 640, 760, 520};
constexpr int kCardRadius = 24;
constexpr double kButtonH = 96;
}  // namespace

// Does nothing while the engine names no winner. Any winner other than "player" shows the defeat
// card.
void BattleScreen::_check_finished() {
  if (battle_->winner.empty()) return;
  _open_result(battle_->winner == "player");
}

// A victory is recorded as soon as its card is up, not when a button is pressed, so it does not
// depend on how the player leaves the card.
void BattleScreen::_open_result(bool won) {
  _rebuild_overlay(OverlayKind::Result, [this, won](Overlay& overlay) { _build_result(overlay, won); });
  if (won) _mark_decade_cleared();
}

void BattleScreen::_build_result(Overlay& overlay, bool won) {
  // Only the card's buttons leave it: a tap beside it does nothing.
  overlay.set_scrim_action([] {});
  auto card = _make_paper_card("ResultCard", kCardRect, kCardRadius);

  auto title = _label(won ? "战胜" : "战败", 72, INK_DEEP, font_, 4);
  title->set_rect({0, 96, kCardRect.w, 100});
  title->set_centered();
  card->add_child(std::move(title));
  auto subtitle = _label(won ? "敌方共享血量耗尽" : "我方共享血量耗尽", 28, MUTED, font_);
  subtitle->set_rect({0, 214, kCardRect.w, 40});
  subtitle->set_centered();
  card->add_child(std::move(subtitle));

  // 520 - 96 - 96 = 328, which leaves 96 free below the buttons.
  const double button_y = kCardRect.h - 96 - kButtonH;
  if (won) {
    _add_line_button(
        *card, {(kCardRect.w - 380) / 2, button_y, 380, kButtonH}, "返回家族", [this] { _return_home(); }, SELECT_RED,
        Color::white(), SELECT_RED, 36);
  } else {
    const double gap = 40, w = 300;
    // Centres the pair: (760 - 600 - 40) / 2 = 60, so the buttons start at 60 and 400 and the
    // right one ends at 700.
    const double left = (kCardRect.w - 2 * w - gap) / 2;
    _add_line_button(
        *card, {left, button_y, w, kButtonH}, "再次挑战", [this] { _retry_battle(); }, FRAME_BORDER, INK_DEEP,
        Color::transparent(), 32);
    _add_line_button(
        *card, {left + w + gap, button_y, w, kButtonH}, "返回家族", [this] { _return_home(); }, SELECT_RED,
        Color::white(), SELECT_RED, 32);
  }
  overlay.open(overlay.add_card(std::move(card)));
}

// Without a save service nothing is recorded and the card still works. The year and surname are
// those read when the screen was entered.
void BattleScreen::_mark_decade_cleared() {
  auto* save = services().get<SaveManager>();
  if (save == nullptr) return;
  battle_victory::record_victory(*save, year_, surname_);
}

}  // namespace kh
