/*
 * Sends Esc to handle_escape, which stops at the first layer returning true, and other keys to
 * on_other_key.
 */
#include "kit/layered_screen.hpp"

namespace kh {

bool LayeredScreen::handle_escape() {
  if (!takes_escape()) return false;
  for (Layer* layer : layers())
    if (layer != nullptr && layer->handle_escape()) return true;
  _go_back();
  return true;
}

bool LayeredScreen::on_key(const InputEvent& event) {
  if (event.is_escape()) return handle_escape();
  return on_other_key(event);
}

}  // namespace kh
