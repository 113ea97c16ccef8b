#include "core/log.hpp"

int main() {
  kh::log::info("kinhall");
  return 0;
}
