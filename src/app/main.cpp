// The game: makes the window and the services, registers every screen by name, opens the
// title screen and runs the loop until the player quits.
#include <memory>

#include "core/files.hpp"
#include "core/folder_lock.hpp"
#include "core/log.hpp"
#include "engine/audio/audio_backend.hpp"
#include "engine/engine.hpp"
#include "engine/platform/message_box.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/save_notice.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"

namespace {
constexpr const char* kInUseText = "这份存档正由另一个打开的游戏使用。\n请先关闭那个游戏，再打开本游戏。";
}  // namespace

int main() {
  // One running game per save folder, taken before anything is read or written: a second copy
  // says why it stops and leaves every file as it is.
  kh::make_dirs(kh::SaveManager::save_dir());
  kh::FolderLock save_lock(kh::SaveManager::save_dir());
  if (save_lock.state() == kh::FolderLock::State::in_use) {
    kh::log::error("kinhall: 存档正被另一个运行中的游戏使用 " + save_lock.path());
    kh::show_message_box("kinhall", kInUseText);
    return 1;
  }
  if (save_lock.state() == kh::FolderLock::State::unavailable)
    kh::log::warning("kinhall: 无法锁定存档目录 " + save_lock.path() + " (" + save_lock.error() + ")");
  kh::Engine engine;
  if (!engine.ok()) {
    kh::log::error("kinhall: no window: " + engine.error());
    return 1;
  }
  kh::SceneTree& tree = engine.tree();
  // The save service first: the audio service reads the season and the save folder from it.
  kh::SaveManager save;
  kh::services().provide<kh::SaveManager>(&save);
  auto* audio = tree.add_service(std::make_unique<kh::AudioManager>(kh::audio::open_audio_backend()));
  kh::services().provide<kh::AudioManager>(audio);
  tree.add_service(std::make_unique<kh::SaveNotice>(save));

  kh::register_game_screens(tree);

  tree.change_scene(kh::screen_name::kMainMenu);
  int code = engine.run();
  save.write_held();  // the window closed with a save that failed: one more try
  kh::services().clear();
  return code;
}
