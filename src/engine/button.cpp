/*
 * Turns pointer, key and hover input into one of four states and keeps the look and caption in
 * step with it. Handlers change the flags, then call refresh_state(), which compares state() with
 * the stored shown_ and acts only on a difference. Styles and text colours are looked up by
 * shown_, with the Normal slot as the fallback.
 */
#include "engine/button.hpp"

#include <algorithm>

namespace kh {

Button::Button() { set_focusable(true); }

void Button::set_disabled(bool disabled) {
  disabled_ = disabled;
  // Drops a press in progress, so its release emits nothing even if the button is enabled again
  // before then.
  if (disabled) held_ = false;
  refresh_state();
}

ButtonState Button::state() const {
  if (disabled_) return ButtonState::Disabled;
  if (held_ && inside_) return ButtonState::Pressed;
  // A press dragged off the button is held but not inside: it fails both tests and shows Normal,
  // not Hover.
  if (hovered_ && !held_) return ButtonState::Hover;
  return ButtonState::Normal;
}

void Button::set_style(ButtonState state, std::shared_ptr<const StyleBox> style) {
  // The enum value is the array index, so the order of ButtonState and the array size of 4 must
  // agree.
  styles_[static_cast<std::size_t>(state)] = std::move(style);
  place_caption();
  queue_redraw();
}

void Button::set_all_styles(std::shared_ptr<const StyleBox> style) {
  for (auto& s : styles_) s = style;
  place_caption();
  queue_redraw();
}

const StyleBox* Button::shown_style() const {
  const auto& own = styles_[static_cast<std::size_t>(shown_)];
  return own ? own.get() : styles_[0].get();
}

Label& Button::caption() {
  if (caption_ == nullptr) {
    caption_ = add<Label>();
    caption_->set_name("caption");
    caption_->set_centered();
    // Earlier calls to these two returned at once for want of a caption, so the new label catches
    // up here.
    place_caption();
    apply_text_color();
  }
  return *caption_;
}

const std::string& Button::text() const {
  static const std::string none;
  return caption_ ? caption_->text() : none;
}

void Button::set_text_color(ButtonState state, Color color) {
  text_colors_[static_cast<std::size_t>(state)] = color;
  apply_text_color();
}

void Button::apply_text_color() {
  if (caption_ == nullptr) return;
  const auto& own = text_colors_[static_cast<std::size_t>(shown_)];
  if (own) {
    caption_->set_color(*own);
  } else if (text_colors_[0]) {
    caption_->set_color(*text_colors_[0]);
  }
}

void Button::place_caption() {
  if (caption_ == nullptr) return;
  Margins m = shown_style() ? shown_style()->content_margins() : Margins{};
  // Margins of 20 and 30 leave 150 of a width of 200; a width of 40 gives 0 rather than -10.
  caption_->set_rect({m.left, m.top, std::max(0.0, size().x - m.left - m.right),
                      std::max(0.0, size().y - m.top - m.bottom)});
}

void Button::on_resized() { place_caption(); }

void Button::refresh_state() {
  ButtonState now = state();
  if (now == shown_) return;
  // Must come before the calls below, which pick style and colour by shown_.
  shown_ = now;
  queue_redraw();
  apply_text_color();
  place_caption();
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
      // Decided before held_ is cleared; the state is refreshed before activate(), so handlers of
      // `pressed` already see the button released.
      bool fire = held_ && has_point(event.position);
      held_ = false;
      refresh_state();
      if (fire) activate();
      return true;
    }
    case InputType::KeyDown:
      // Key repeats are left out, so holding Enter fires once.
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
  if (const StyleBox* style = shown_style()) style->draw(painter, {{0, 0}, size()});
}

}  // namespace kh
