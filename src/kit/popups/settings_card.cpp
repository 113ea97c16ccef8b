/*
 * Builds the settings card once and afterwards just updates its values. The audio service, when
 * registered, holds the settings: sliders and switches write to it, and the numbers and switch
 * texts are then read back from it, so the card keeps no copy that could drift. setup() must run
 * before the card is used, because it stores the font and actions and creates the controls that
 * the other methods write to. Leaving the card is reported through a callback and a signal.
 */
#include "kit/popups/settings_card.hpp"

#include <string>

#include "engine/button.hpp"
#include "engine/h_slider.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/buttons.hpp"
#include "kit/label_factory.hpp"
#include "kit/layout.hpp"
#include "kit/palettes.hpp"
#include "kit/paper_frame.hpp"
#include "kit/services.hpp"

namespace kh {

using namespace card_palette;

namespace {

constexpr double kCaptionX = 48;
constexpr Vec2 kCaptionSize{180, 56};
// The slider covers 236 to 486 and the number 496 to 572, so a slider row ends exactly at the
// controls' right edge.
constexpr double kControlsLeft = 236, kControlsRight = 572;
constexpr Vec2 kSliderSize{250, 32};
constexpr double kTrackHeight = 20;
constexpr double kNumberX = 496;
constexpr Vec2 kNumberSize{76, 56};
constexpr Vec2 kSwitchSize{132, 56};
constexpr Color kTrackColor = Color::rgb(0x8a7b6b, 0.35f);

// What the card shows: the service's values, or the defaults when there is no service.
AudioSettings shown_settings() {
  AudioSettings s;
  if (const auto* audio = services().get<AudioManager>()) {
    s.music_volume = audio->music_volume();
    s.sfx_volume = audio->sfx_volume();
    s.click_enabled = audio->click_enabled();
    s.battle_enabled = audio->battle_enabled();
  }
  return s;
}

std::shared_ptr<const StyleBox> flat(Color fill, Color border = Color::transparent(), double border_width = 0) {
  return flat_style({.fill = fill, .border = border, .border_width = border_width, .corner_radius = 2,
                     .antialiased = false});
}

}  // namespace

SettingsCard::SettingsCard() : Control("SettingsCard") {}

// Call it once per card: build() adds children without removing earlier ones. The font and actions
// are stored first because build() reads them, and refresh() comes last because it needs the
// finished controls.
void SettingsCard::setup(const Font& font, Action on_close, Action on_return_to_menu, Action on_quit) {
  display_font = font;
  _on_close = std::move(on_close);
  _on_return_to_menu = std::move(on_return_to_menu);
  _on_quit = std::move(on_quit);
  set_position(_even_vec((DESIGN_SIZE - CARD_SIZE) / 2));
  set_size(CARD_SIZE);
  set_mouse_filter(MouseFilter::Stop);
  set_clip_children(false);
  hide();
  build();
  refresh();
}

void SettingsCard::build() {
  _add_paper_frame(*this);
  auto title = _label("设置", 40, INK_DEEP, display_font, 2);
  title->set_rect({40, 46, 540, 52});
  title->set_centered();
  add_child(std::move(title));
  _add_close(*this, _close_dialog_corner(CARD_SIZE.x), [this] { close(); });

  _music_slider = add_slider_row("音乐音量", 118);
  _sfx_slider = add_slider_row("音效音量", 198);
  _click_btn = add_switch_row("点击音效", 286, _click_label);
  _battle_btn = add_switch_row("战斗音效", 366, _battle_label);
  // The new state is the opposite of what the service holds, not of what the label says. Without a
  // service the press changes nothing, and the repaint shows the defaults again.
  _click_btn->pressed.connect(*this, [this] {
    if (auto* audio = services().get<AudioManager>()) audio->set_click_enabled(!audio->click_enabled());
    paint_switches();
  });
  _battle_btn->pressed.connect(*this, [this] {
    if (auto* audio = services().get<AudioManager>()) audio->set_battle_enabled(!audio->battle_enabled());
    paint_switches();
  });
  add_action_buttons();
}

HSlider* SettingsCard::add_slider_row(const char* caption, double y) {
  add_label(*this, caption, {{kCaptionX, y}, kCaptionSize}, {32, INK}, display_font);

  auto* slider = add<HSlider>();
  // The 12 centres the slider, 32 high, on the caption's height of 56.
  slider->set_rect(_even_rect({{kControlsLeft, y + 12}, kSliderSize}));
  slider->set_range(0, 100);
  slider->set_step(1);
  slider->set_scrollable(false);
  slider->set_track_height(kTrackHeight);
  slider->set_track_style(flat(kTrackColor));
  slider->set_fill_style(flat(MUTED));
  slider->set_fill_hover_style(flat(MUTED));
  slider->set_handle(Texture::create(Image(2, 2)));  // transparent: no visible handle

  // The caption's first characters decide which value label is filled and which volume the slider
  // drives. Rewording the music caption so that it no longer starts this way would send its slider
  // to the effects volume.
  const bool music = std::string_view(caption).starts_with("音乐");
  (music ? _music_value : _sfx_value) =
      add_label(*this, "", {{kNumberX, y}, kNumberSize}, {28, MUTED, TextAlign::Right}, display_font);

  slider->value_changed.connect(*this, [this, music](double value) { on_volume_changed(music, value); });
  return slider;
}

// The text label is handed back through switch_caption, which paint_switches() later writes to; it
// is created empty and gets its text from refresh().
Button* SettingsCard::add_switch_row(const char* caption, double y, Label*& switch_caption) {
  add_label(*this, caption, {{kCaptionX, y}, kCaptionSize}, {32, INK}, display_font);

  auto* button = add<Button>();
  // Centres the switch in the controls' span of 336: 236 + (336 - 132) / 2 = 338.
  const double x = _even(kControlsLeft + (kControlsRight - kControlsLeft - kSwitchSize.x) / 2);
  button->set_rect(_even_rect({{x, y}, kSwitchSize}));

  auto* frame = button->add<Panel>(FlatStyle{.border = LINE_BTN, .border_width = 2, .antialiased = false});
  frame->set_fill_parent(true);
  // The frame fills the button and would otherwise catch its presses.
  frame->set_mouse_filter(MouseFilter::Ignore);
  auto text = _label("", 28, INK_DEEP, display_font);
  text->set_fill_parent(true);
  text->set_centered();
  switch_caption = button->add_child(std::move(text));
  return button;
}

void SettingsCard::add_action_buttons() {
  if (!_on_quit) return;  // a return action alone shows no buttons
  if (_on_return_to_menu) {
    // The pair is centred as one block, two buttons and the gap between them.
    const double first = _even((CARD_SIZE.x - (2 * ACTION_BUTTON_SIZE.x + ACTION_BUTTON_GAP)) / 2);
    add_action_button("回到主菜单", first, false, _on_return_to_menu);
    add_action_button("退出游戏", first + ACTION_BUTTON_SIZE.x + ACTION_BUTTON_GAP, true, _on_quit);
  } else {
    add_action_button("退出游戏", _even((CARD_SIZE.x - ACTION_BUTTON_SIZE.x) / 2), true, _on_quit);
  }
}

// Both actions have been tested for being set before they reach this method, so the signal is not
// connected to an empty function.
Button* SettingsCard::add_action_button(const char* text, double x, bool danger, const Action& action) {
  const Color border = danger ? SELECT_RED : LINE_BTN;
  auto* button = add<Button>();
  button->set_name(text);
  button->set_rect(_even_rect({{x, ACTION_BUTTON_Y}, ACTION_BUTTON_SIZE}));
  button->set_style(ButtonState::Normal, flat(Color::rgb(0xeee4d4), border, 2));
  button->set_style(ButtonState::Hover, flat(Color::rgb(0xf6edde), border.lightened(0.08f), 2));
  button->set_style(ButtonState::Pressed, flat(Color::rgb(0xddd0bd), border.darkened(0.08f), 2));
  Label& caption = button->caption();
  caption.set_font(display_font);
  caption.set_font_size(28);
  button->set_text(text);
  button->set_text_color(ButtonState::Normal, danger ? SELECT_RED : INK);
  button->set_text_color(ButtonState::Hover, danger ? SELECT_RED : INK_DEEP);
  button->set_text_color(ButtonState::Pressed, MUTED);
  button->pressed.connect(*this, action);
  return button;
}

void SettingsCard::refresh() {
  if (_music_slider == nullptr) return;  // before setup
  const AudioSettings s = shown_settings();
  // Set without a signal: value_changed would run on_volume_changed() and write the values just
  // read back into the service.
  _music_slider->set_value_no_signal(s.music_volume);
  _sfx_slider->set_value_no_signal(s.sfx_volume);
  write_numbers();
  paint_switches();
}

// The card does not hide itself here; that is left to the callback or to a listener of closed. The
// callback runs first and may be unset.
void SettingsCard::close() {
  if (_on_close) _on_close();
  closed.emit();
}

void SettingsCard::on_volume_changed(bool music, double value) {
  if (auto* audio = services().get<AudioManager>()) {
    // The slider runs from 0 to 100 in steps of 1, so the cast loses nothing.
    const int percent = static_cast<int>(value);
    music ? audio->set_music_volume(percent) : audio->set_sfx_volume(percent);
  }
  // The number comes from the service rather than from the slider, so it shows what was actually
  // stored. Without a service it stays at the default while the slider moves.
  write_numbers();
}

void SettingsCard::write_numbers() {
  const AudioSettings s = shown_settings();
  _music_value->set_text(std::to_string(s.music_volume));
  _sfx_value->set_text(std::to_string(s.sfx_volume));
}

void SettingsCard::paint_switches() {
  const AudioSettings s = shown_settings();
  // The pairs copy the label pointers, so both labels must exist by now; build() creates them
  // before anything calls this.
  for (auto [label, on] : {std::pair{_click_label, s.click_enabled}, std::pair{_battle_label, s.battle_enabled}}) {
    label->set_text(on ? "开" : "关");
    label->set_color(on ? INK_DEEP : MUTED);
  }
}

}  // namespace kh
