#pragma once
// A screen of the game with its layers and its back action, so that Esc works the same way on
// every screen: a fresh Esc press that no control took goes to the first open layer that takes
// it, in the order the screen lists them (innermost first, as its own rules give the order);
// when none does, the screen's back action runs. The key is taken either way, unless the
// screen takes no Esc at all (the title screen).
//
//   class RecruitmentScreen final : public LayeredScreen {
//    protected:
//     std::vector<Layer*> layers() override { return {skill_detail_}; }
//     void _go_back() override { tree()->change_scene(screen_name::kCultivationHome); }
//   };
//
// Layers are read at every Esc press, so a screen that rebuilds its layers lists the live
// ones; a null entry (a layer not built yet) is skipped. The back link calls _go_back() too.
// Other keys reach on_other_key.
#include <vector>

#include "engine/screen.hpp"
#include "kit/layer.hpp"

namespace kh {

class LayeredScreen : public Screen {
 public:
  // What a fresh Esc does: the layers' turn, then the back action. True when the key was
  // taken. Public, so that tests and the key handler go the same way.
  bool handle_escape();

 protected:
  // The screen's layers, innermost first.
  virtual std::vector<Layer*> layers() { return {}; }
  // The back action: what Esc does when no layer takes it, and what the back link does.
  virtual void _go_back() {}
  // False for a screen that leaves Esc alone altogether.
  virtual bool takes_escape() const { return true; }
  // Every key event other than a fresh Esc press; true when handled.
  virtual bool on_other_key(const InputEvent& /*event*/) { return false; }

  bool on_key(const InputEvent& event) final;
};

}  // namespace kh
