#pragma once
// The game as a player meets it: the real services (the save service on a temporary user
// data folder, the audio service on the silent backend), the three founding screens
// registered by name and the build's own generated content. The clan home is not registered,
// so a change to it logs that the screen is missing and leaves the screen as it is.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "engine/audio/silent_backend.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/preview_config.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "screens/create_family/create_family_screen.hpp"
#include "screens/initial_character/initial_character_screen.hpp"
#include "screens/main_menu/main_menu_screen.hpp"
#include "support/screen_fixture.hpp"

namespace kh::testing {

class Game : public ScreenFixture {
 public:
  Game() : ScreenFixture(360, 640) {
    PreviewConfig::draft_surname = "顾";
    PreviewConfig::draft_emblem_id = "plum";
    audio = h.tree().add_service(std::make_unique<AudioManager>(std::make_unique<audio::SilentBackend>()));
    services().provide<AudioManager>(audio);
    register_screen<MainMenuScreen>("main_menu");
    register_screen<CreateFamilyScreen>("create_family");
    register_screen<InitialCharacterScreen>("initial_character");
  }

  void open(std::string_view screen) { h.open(screen); }
  template <class T>
  T& current() {
    auto* s = dynamic_cast<T*>(h.tree().current_screen());
    EXPECT_NE(s, nullptr);
    return *s;
  }

  // Controls by name and by text; a missing one fails the test.
  Control& at(std::string_view name) {
    Control* c = h.find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? *c : h.root();
  }
  template <class T>
  T& at_as(std::string_view name) {
    T* c = h.find_as<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }

  // A point of the design canvas in window pixels (the window is a third of the canvas, which
  // keeps the software drawing quick).
  Vec2 design_point(Vec2 p) {
    Control* root = h.find("design_root");
    return root ? root->global_transform().apply(p) : p;
  }
  void press_design(Vec2 p) { h.press_at(design_point(p)); }

  // The record written as the save file just as it stands (write_save stamps it first).
  void write_slot(const Json& record) {
    make_dirs(SaveManager::save_dir());
    ASSERT_TRUE(write_file_atomic(save.slot_path(), dump_file(record)).ok);
  }

  // A save record of a game at `year`.
  static Json record_at(int year) {
    return Json{{"schema_version", 2}, {"meta", {{"year", year}, {"season", "春"}}},
                {"clan", {{"surname", "李"}, {"clan_name", "李氏"}}}, {"world", {{"year", year}}}};
  }

  log::Capture log;
  AudioManager* audio = nullptr;
};

}  // namespace kh::testing
