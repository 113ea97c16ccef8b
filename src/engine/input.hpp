#pragma once
// Input events as the tree delivers them. Pointer positions are given twice: `position` in the
// receiving control's own units (its top-left corner is 0, 0) and `window_position` in window
// pixels. Mouse and touch look the same (a finger is the left button).
#include <SDL2/SDL_keycode.h>

#include <string>

#include "engine/geometry.hpp"

namespace kh {

enum class InputType { PointerDown, PointerUp, PointerMotion, Wheel, KeyDown, KeyUp, Text, TextEditing };

enum class PointerButton { None = 0, Left = 1, Middle = 2, Right = 3 };

struct InputEvent {
  InputType type = InputType::PointerMotion;
  // Pointer events.
  Vec2 position;
  Vec2 window_position;
  PointerButton button = PointerButton::None;  // Down / Up
  bool left_held = false;                      // Motion: the left button (or a finger) is down
  bool touch = false;
  Vec2 wheel;  // Wheel: +y away from the player (scroll up)
  // Key events.
  SDL_Keycode key = SDLK_UNKNOWN;
  Uint16 modifiers = 0;
  bool repeat = false;
  // Text and composition (TextEditing) events.
  std::string text;
  int cursor = 0, selection_length = 0;

  bool is_pointer() const {
    return type == InputType::PointerDown || type == InputType::PointerUp ||
           type == InputType::PointerMotion || type == InputType::Wheel;
  }
  bool is_left_press() const { return type == InputType::PointerDown && button == PointerButton::Left; }
  bool is_left_release() const { return type == InputType::PointerUp && button == PointerButton::Left; }
  // A fresh press of `k`: auto-repeats do not count (Esc, F2).
  bool is_fresh_press(SDL_Keycode k) const { return type == InputType::KeyDown && key == k && !repeat; }
  bool is_escape() const { return is_fresh_press(SDLK_ESCAPE); }
};

}  // namespace kh
