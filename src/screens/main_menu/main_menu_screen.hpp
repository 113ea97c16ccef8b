#pragma once
// The title screen `main_menu` (a plain paper screen until its real layout is built).
#include "engine/screen.hpp"

namespace kh {

class MainMenuScreen final : public Screen {
 protected:
  void on_enter_tree() override;
};

}  // namespace kh
