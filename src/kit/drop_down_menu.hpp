#pragma once
// The drop-down menu of a member list's sort buttons: a layer covering its parent that is
// empty and lets presses through while closed. Opening it puts a dimming scrim over the whole
// layer (a press on it closes the menu) and one column of option buttons under the drop-down
// button; a press on an option closes the menu and then hands its index to the host. At most
// one menu is open: opening empties the layer first. It takes no key: it is no layer of the
// Esc chain (a host that closes it on Esc does so itself).
//
//   menu_ = card->add<DropDownMenu>();   // after the list, so it draws above it
//   menu_->open(corner_under(*drop), drop->size().x, {"高→低", "低→高"},
//               [this](int i) { sort_.sort_order = i; _refresh_list(); }, {.font = font});
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control.hpp"
#include "engine/font.hpp"
#include "kit/palettes.hpp"

namespace kh {

class DropDownMenu : public Control {
 public:
  struct Look {
    Font font;
    double option_h = 48;
    int font_size = 26;
    // Each option a box of its own with a LINE_STROKE border 2 wide; without, the options lie
    // on one plain paper panel.
    bool boxed = true;
  };

  DropDownMenu();

  // The options in one column `width` wide from `corner` (in the layer's own coordinates).
  void open(Vec2 corner, double width, const std::vector<std::string_view>& options,
            std::function<void(int)> on_pick, const Look& look);
  void close();
  bool is_open() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace kh
