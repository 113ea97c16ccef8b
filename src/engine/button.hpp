#pragma once
// A flat button: its whole rectangle takes the press, and `pressed` is emitted when a press
// that began on it is released over it (or on Enter / Space while it has the focus). It has
// no look of its own unless a style box is given for a state; screens usually draw its look
// with child layers that ignore the pointer. A disabled button still takes presses (nothing
// under it reacts) but emits nothing.
//
// A button may show its own text: caption() is a centred label over the button (inside the
// content margins of its look) that takes no presses; set its font, size and outline there,
// and its colour per state with set_text_color.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/control.hpp"
#include "engine/label.hpp"
#include "engine/style_box.hpp"

namespace kh {

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class Button : public Control {
 public:
  Button();

  bool disabled() const { return disabled_; }
  void set_disabled(bool disabled);
  ButtonState state() const;
  // Whether the pointer is down on the button right now.
  bool held() const { return held_; }

  // The look of one state; a state without one uses the normal look (none: flat).
  void set_style(ButtonState state, std::shared_ptr<const StyleBox> style);
  // The same look in every state.
  void set_all_styles(std::shared_ptr<const StyleBox> style);

  // The button's own text (made on first use).
  Label& caption();
  void set_text(std::string text) { caption().set_text(std::move(text)); }
  const std::string& text() const;
  // The caption's colour in one state; a state without one uses the normal colour.
  void set_text_color(ButtonState state, Color color);
  std::string_view displayed_text() const override { return text(); }
  bool can_take_focus() const override { return !disabled_ && Control::can_take_focus(); }

  Signal<> pressed;
  // Whenever state() changes (text colours per state follow it).
  Signal<ButtonState> state_changed;

 protected:
  bool on_input(const InputEvent& event) override;
  void on_hover_changed(bool hovered) override;
  void on_resized() override;
  void draw(Painter& painter) override;
  // Runs when state() changes, before `state_changed`.
  virtual void on_state_changed(ButtonState /*state*/) {}

 private:
  void refresh_state();
  void activate();
  const StyleBox* shown_style() const;
  void place_caption();
  void apply_text_color();

  std::array<std::shared_ptr<const StyleBox>, 4> styles_;
  std::array<std::optional<Color>, 4> text_colors_;
  Label* caption_ = nullptr;
  ButtonState shown_ = ButtonState::Normal;
  bool disabled_ = false, hovered_ = false, held_ = false, inside_ = false;
};

}  // namespace kh
