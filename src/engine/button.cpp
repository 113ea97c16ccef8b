#include "engine/button.hpp"

namespace kh {

Button::Button() { set_focusable(true); }

void Button::set_disabled(bool disabled) {
  disabled_ = disabled;
  if (disabled) held_ = false;
  refresh_state();
}

ButtonState Button::state() const {
  if (disabled_) return ButtonState::Disabled;
  if (held_ && inside_) return ButtonState::Pressed;
  if (hovered_ && !held_) return ButtonState::Hover;
  return ButtonState::Normal;
}

void Button::set_style(ButtonState state, std::shared_ptr<const StyleBox> style) {
  styles_[static_cast<std::size_t>(state)] = std::move(style);
  queue_redraw();
}

void Button::set_all_styles(std::shared_ptr<const StyleBox> style) {
  for (auto& s : styles_) s = style;
  queue_redraw();
}

void Button::refresh_state() {
  ButtonState now = state();
  if (now == shown_) return;
  shown_ = now;
  queue_redraw();
  on_state_changed(now);
  state_changed.emit(now);
}

void Button::activate() {
  if (!disabled_) pressed.emit();
}

bool Button::on_input(const InputEvent& event) {
  switch (event.type) {
    case InputType::PointerDown:
      if (event.button != PointerButton::Left) return false;
      held_ = !disabled_;
      inside_ = true;
      refresh_state();
      return true;
    case InputType::PointerMotion:
      if (!held_) return false;
      inside_ = has_point(event.position);
      refresh_state();
      return true;
    case InputType::PointerUp: {
      if (event.button != PointerButton::Left) return false;
      bool fire = held_ && has_point(event.position);
      held_ = false;
      refresh_state();
      if (fire) activate();
      return true;
    }
    case InputType::KeyDown:
      if (!event.repeat && (event.key == SDLK_RETURN || event.key == SDLK_KP_ENTER || event.key == SDLK_SPACE)) {
        activate();
        return true;
      }
      return false;
    default:
      return false;
  }
}

void Button::on_hover_changed(bool hovered) {
  hovered_ = hovered;
  refresh_state();
}

void Button::draw(Painter& painter) {
  const auto& own = styles_[static_cast<std::size_t>(shown_)];
  const StyleBox* style = own ? own.get() : styles_[0].get();
  if (style != nullptr) style->draw(painter, {{0, 0}, size()});
}

}  // namespace kh
