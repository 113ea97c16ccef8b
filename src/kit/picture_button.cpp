/*
 * Builds a button that draws one picture in a different tint for each state, with a caption
 * coloured to match. A PictureButtonLook carries the choices: establish_button_look fills in a
 * ready one, and add_picture_button applies whatever look it is given to a new button in the
 * parent.
 */
#include "kit/picture_button.hpp"

#include "kit/palettes.hpp"

#include "kit/buttons.hpp"
#include "kit/display_font.hpp"
#include "kit/layout.hpp"

namespace kh {

PictureButtonLook establish_button_look(int font_size) {
  // Fields not assigned below keep their defaults, here a white normal tint and an outline of 4.
  PictureButtonLook look;
  look.path = "assets/ui/create_family/btn-establish-family-v1.png";
  look.content = {48, 28, 48, 28};
  look.hover_tint = Color::rgb(0xfff8ec);
  look.pressed_tint = Color::rgb(0xe7ded0);
  look.disabled_tint = Color{0.72f, 0.72f, 0.72f, 1};
  look.font_size = font_size;
  look.text = LIGHT_TEXT;
  look.hover_text = Color::rgb(0xfff6e8);
  look.pressed_text = Color::rgb(0xe6d8c4);
  look.disabled_text = Color::rgb(0xe4d6c4);
  return look;
}

Button* add_picture_button(Control& parent, const Rect& rect, std::string text, const PictureButtonLook& look) {
  auto* button = parent.add<Button>();
  button->set_rect(_even_rect(rect));
  button->set_style(ButtonState::Normal, _texture_style(look.path, look.tint, look.content));
  button->set_style(ButtonState::Hover, _texture_style(look.path, look.hover_tint, look.content));
  button->set_style(ButtonState::Pressed, _texture_style(look.path, look.pressed_tint, look.content));
  // Without a disabled tint no Disabled style is set at all, rather than an untinted one; the
  // disabled text colour below works the same way.
  if (look.disabled_tint)
    button->set_style(ButtonState::Disabled, _texture_style(look.path, *look.disabled_tint, look.content));
  Label& caption = button->caption();
  caption.set_font(DisplayFont::load_kaiti());
  caption.set_font_size(look.font_size);
  caption.set_outline_size(look.outline);
  // Takes the normal text colour; the state colours below are set separately.
  caption.set_outline_color(look.text);
  button->set_text(std::move(text));
  button->set_text_color(ButtonState::Normal, look.text);
  button->set_text_color(ButtonState::Hover, look.hover_text);
  button->set_text_color(ButtonState::Pressed, look.pressed_text);
  if (look.disabled_text) button->set_text_color(ButtonState::Disabled, *look.disabled_text);
  return button;
}

}  // namespace kh
