// The game: makes the window and the services, registers every screen by name, opens the
// title screen and runs the loop until the player quits.
#include <memory>

#include "core/log.hpp"
#include "engine/audio/audio_backend.hpp"
#include "engine/engine.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/save_notice.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"

int main() {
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
