/*
 * Passes text to and from SDL's clipboard; SDL's string is copied, then released with SDL_free.
 */
#include "engine/platform/clipboard.hpp"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

namespace kh {

std::string SystemClipboard::text() const {
  char* raw = SDL_GetClipboardText();
  std::string out = raw != nullptr ? raw : "";
  SDL_free(raw);
  return out;
}

void SystemClipboard::set_text(std::string_view text) { SDL_SetClipboardText(std::string(text).c_str()); }

}  // namespace kh
