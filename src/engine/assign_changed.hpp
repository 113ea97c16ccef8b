#pragma once
// For setters that redraw only when a value really changes.
#include <utility>

namespace kh {

// Stores `value` in `field`; true when that changed the field.
template <class T>
bool assign_changed(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace kh
