#pragma once
// The large picture buttons of the title and founding screens ("继续", "新的家族", "下一步",
// "立族"): a picture look per state, tinted, and the button's own text in the display font
// with an outline in its own colour, coloured per state. It takes keyboard focus.
#include <optional>
#include <string>
#include <string_view>

#include "engine/button.hpp"

namespace kh {

struct PictureButtonLook {
  std::string_view path;
  Margins content;
  Color tint = Color::white(), hover_tint = Color::white(), pressed_tint = Color::white();
  std::optional<Color> disabled_tint;
  int font_size = 52;
  int outline = 4;
  Color text = Color::white(), hover_text = Color::white(), pressed_text = Color::white();
  std::optional<Color> disabled_text;
};

// The large button at the bottom of the founding screens ("下一步", "立族").
PictureButtonLook establish_button_look(int font_size);

Button* add_picture_button(Control& parent, const Rect& rect, std::string text, const PictureButtonLook& look);

}  // namespace kh
