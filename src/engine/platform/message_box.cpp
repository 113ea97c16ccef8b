/*
 * Shows a warning box through SDL, with no parent window.
 */
#include "engine/platform/message_box.hpp"

#include <SDL.h>

namespace kh {

void show_message_box(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr);
}

}  // namespace kh
