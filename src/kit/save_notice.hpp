#pragma once
// What a failed save tells the player, at once and without stopping play: a short notice
// "存档失败：磁盘空间不足" near the top of whatever screen shows, for a few seconds. It takes
// no presses. One lives for the whole run beside the screen (the app adds it to the tree as a
// service); it listens to the save service, and a notice still showing when the screen changes
// goes on showing over the next one.
//
//   tree.add_service(std::make_unique<SaveNotice>(save));   // in main
#include <memory>
#include <string>
#include <string_view>

#include "engine/control.hpp"
#include "engine/node.hpp"

namespace kh {

class Label;
class SaveManager;
class Screen;
struct SaveFailure;

class SaveNotice : public Node {
 public:
  static constexpr double SHOW_MS = 4000;
  static constexpr std::string_view NOTICE_NAME = "save_notice";  // of the notice on a screen

  explicit SaveNotice(SaveManager& saves);

  // "存档失败：" and the reason, in the player's words.
  static std::string text_for(const SaveFailure& failure);
  // The notice on the screen now; null when none shows.
  Control* notice() const { return shown_.get(); }

 protected:
  void on_enter_tree() override;

 private:
  void show(const SaveFailure& failure);
  void put_on(Screen& screen);

  std::string text_;
  double shown_until_ms_ = 0;
  Weak<Control> shown_;
  // The save service outlives nothing here: its listener goes quiet once this node is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kh
