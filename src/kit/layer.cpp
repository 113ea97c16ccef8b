#include "kit/layer.hpp"

namespace kh {

bool Layer::handle_escape() {
  if (!is_open()) return false;
  close();
  return true;
}

}  // namespace kh
