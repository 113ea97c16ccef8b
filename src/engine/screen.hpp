#pragma once
// A screen: the one control tree that the game shows at a time, registered with the tree by
// name and replaced whole by SceneTree::change_scene. It fills the window. It builds its
// interface when it enters the tree (on_enter_tree), and gets the keys that no focused control
// took through on_key.
#include "engine/control.hpp"

namespace kh {

class Screen : public Control {
 public:
  Screen() { set_fill_parent(true); }
  // The screen's registered name (set by the tree before the screen enters it).
  const std::string& screen_name() const { return screen_name_; }

 protected:
  friend class SceneTree;
  // A key (or text) event that no control took. Return true when handled.
  virtual bool on_key(const InputEvent& /*event*/) { return false; }

 private:
  std::string screen_name_;
};

}  // namespace kh
