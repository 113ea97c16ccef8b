// The game: makes the window and the services, registers every screen by name, opens the
// title screen and runs the loop until the player quits.
#include <memory>

#include "core/log.hpp"
#include "engine/audio/audio_backend.hpp"
#include "engine/engine.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "screens/action_arrangement/action_arrangement_screen.hpp"
#include "screens/create_family/create_family_screen.hpp"
#include "screens/initial_character/initial_character_screen.hpp"
#include "screens/main_menu/main_menu_screen.hpp"

namespace {

template <class T>
void add_screen(kh::SceneTree& tree, const char* name) {
  tree.register_screen(name, [] { return std::make_unique<T>(); });
}

}  // namespace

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

  add_screen<kh::MainMenuScreen>(tree, "main_menu");
  add_screen<kh::CreateFamilyScreen>(tree, "create_family");
  add_screen<kh::InitialCharacterScreen>(tree, "initial_character");
  add_screen<kh::ActionArrangementScreen>(tree, kh::ActionArrangementScreen::NAME);

  tree.change_scene("main_menu");
  int code = engine.run();
  kh::services().clear();
  return code;
}
