/*
 * Closes layers on Esc and switches visibility together with the mouse filter.
 */
#include "kit/layer.hpp"

#include "engine/control.hpp"

namespace kh {

bool Layer::handle_escape() {
  if (!is_open()) return false;
  close();
  return true;
}

// With both open, the first Esc closes only inner and the next one closes layer.
bool _escape_inner_first(Layer& layer, Layer& inner) {
  if (!layer.is_open()) return false;
  if (inner.is_open()) {
    inner.close();
  } else {
    layer.close();
  }
  return true;
}

void _raise_layer(Control& layer) {
  layer.show();
  layer.set_mouse_filter(MouseFilter::Stop);
  layer.move_to_end();
}

void _lower_layer(Control& layer) {
  layer.hide();
  layer.set_mouse_filter(MouseFilter::Ignore);
}

}  // namespace kh
