#pragma once
// The game as a player meets it: the real services (the save service on a temporary user
// data folder, the audio service on the silent backend), the three founding screens
// registered by name and the build's own generated content. The clan home is not here yet,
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
#include "support/harness.hpp"

namespace kh::testing {

class Game {
 public:
  Game() {
    paths::set_resource_root(KH_RESOURCE_DIR);
    PreviewConfig::draft_surname = "顾";
    PreviewConfig::draft_emblem_id = "plum";
    services().provide<SaveManager>(&save);
    audio = h.tree().add_service(std::make_unique<AudioManager>(std::make_unique<audio::SilentBackend>()));
    services().provide<AudioManager>(audio);
    register_screen<MainMenuScreen>("main_menu");
    register_screen<CreateFamilyScreen>("create_family");
    register_screen<InitialCharacterScreen>("initial_character");
  }
  ~Game() {
    services().clear();
    paths::set_resource_root("");
  }

  void open(std::string_view screen) { h.open(screen); }
  std::string screen() const { return const_cast<Harness&>(h).tree().current_screen_name(); }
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
  bool shows(std::string_view name) {
    Control* c = h.find(name);
    return c != nullptr && c->visible_in_tree();
  }
  // Presses the control named so (or showing that text); false when it is not on screen.
  bool press(std::string_view name_or_text) {
    Control* c = h.find(name_or_text);
    if (c == nullptr || !c->visible_in_tree()) c = visible_with_text(name_or_text);
    return c != nullptr && h.press(*c);
  }
  Control* visible_with_text(std::string_view text);

  // A point of the design canvas in window pixels (the window is a third of the canvas, which
  // keeps the software drawing quick).
  Vec2 design_point(Vec2 p) {
    Control* root = h.find("design_root");
    return root ? root->global_transform().apply(p) : p;
  }
  void press_design(Vec2 p) { h.press_at(design_point(p)); }

  // The save file on disk.
  std::string slot_path() const { return save.slot_path(); }
  void write_slot(const Json& record) {
    make_dirs(SaveManager::save_dir());
    ASSERT_TRUE(write_file_atomic(slot_path(), dump_file(record)).ok);
  }
  std::string slot_text() const { return read_file(slot_path()).value_or(""); }
  Json slot() const { return parse_json(slot_text()); }

  // A save record of a game at `year`.
  static Json record_at(int year) {
    return Json{{"schema_version", 2}, {"meta", {{"year", year}, {"season", "春"}}},
                {"clan", {{"surname", "李"}, {"clan_name", "李氏"}}}, {"world", {{"year", year}}}};
  }

  log::Capture log;
  Harness h{360, 640};
  SaveManager save;  // after the harness, so its folder is the temporary one
  AudioManager* audio = nullptr;

 private:
  template <class T>
  void register_screen(const char* name) {
    h.tree().register_screen(name, [] { return std::make_unique<T>(); });
  }
};

inline Control* Game::visible_with_text(std::string_view text) {
  Control* found = nullptr;
  auto visit = [&](auto& self, const Node& node) -> void {
    for (const auto& child : node.children()) {
      if (found) return;
      if (auto* c = dynamic_cast<Control*>(child.get()); c && c->displayed_text() == text && c->visible_in_tree()) {
        found = c;
        return;
      }
      self(self, *child);
    }
  };
  visit(visit, h.root());
  return found;
}

}  // namespace kh::testing
