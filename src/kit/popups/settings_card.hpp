#pragma once
// The settings card "设置": the music and sound-effect volumes, the click and battle sound
// switches, and, as its host wishes, "回到主菜单" and "退出游戏". It keeps no settings of its
// own: it shows and changes those of the audio service, which applies each change at once and
// writes the settings file (without the service it shows the defaults and changes nothing).
//
// How a screen hosts it (the title screen and the clan home do):
//   1. when it builds its interface, it adds the card to its overlay layer (drawn on layer 100,
//      a dimming scrim under the cards) and calls setup() once, with its display font, its hide
//      of the overlay as `on_close`, and its return and quit actions (either may be empty);
//   2. to show it, it shows the card through the overlay (Overlay::open), which refreshes
//      it, as it does every card that can refresh;
//   3. the card's "×" runs `on_close`; the host's scrim runs the host's hide the same way;
//   4. it lists the card among its layers (kit/layer.hpp), before its overlay: Esc closes it
//      (the title screen, which takes no Esc, never offers it).
//
// Buttons: with a quit action, "退出游戏" (red) alone at (194, 444), or with a return action
// too, "回到主菜单" at (70, 444) and "退出游戏" at (320, 444); without a quit action, none.
#include <functional>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "kit/layer.hpp"
#include "kit/overlay.hpp"

namespace kh {

class Button;
class HSlider;
class Label;

class SettingsCard : public Control, public Layer, public Refreshable {
 public:
  using Action = std::function<void()>;

  static constexpr Vec2 CARD_SIZE{620, 560};
  static constexpr Vec2 ACTION_BUTTON_SIZE{230, 72};
  static constexpr double ACTION_BUTTON_Y = 444;
  static constexpr double ACTION_BUTTON_GAP = 20;

  SettingsCard();

  // Keeps the font and the actions, places the card at (230, 680), hidden, stopping presses,
  // builds it and refreshes it. Called once, after the host has added the card to its overlay.
  void setup(const Font& font, Action on_close, Action on_return_to_menu = {}, Action on_quit = {});
  // Shows the audio service's current values; runs no change action and writes nothing.
  void refresh() override;
  // Open while shown by its host; close() runs `on_close` (the host hides the card) and emits
  // `closed`, so Esc closes it while it is visible.
  bool is_open() const override { return visible(); }
  void close() override;

  // The controls, for hosts and tests.
  HSlider* music_slider() const { return _music_slider; }
  HSlider* sfx_slider() const { return _sfx_slider; }
  Button* click_switch() const { return _click_btn; }
  Button* battle_switch() const { return _battle_btn; }

 private:
  void build();
  HSlider* add_slider_row(const char* caption, double y);
  Button* add_switch_row(const char* caption, double y, Label*& switch_caption);
  void add_action_buttons();
  Button* add_action_button(const char* text, double x, bool danger, const Action& action);
  void on_volume_changed(bool music, double value);
  void write_numbers();
  void paint_switches();

  Font display_font;
  Action _on_close, _on_return_to_menu, _on_quit;
  HSlider* _music_slider = nullptr;
  HSlider* _sfx_slider = nullptr;
  Label* _music_value = nullptr;
  Label* _sfx_value = nullptr;
  Button* _click_btn = nullptr;
  Button* _battle_btn = nullptr;
  Label* _click_label = nullptr;
  Label* _battle_label = nullptr;
};

}  // namespace kh
