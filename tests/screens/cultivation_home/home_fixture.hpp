#pragma once
// The clan home in the headless harness, with every screen of the game registered (a press
// that leads to a screen the game does not have yet logs it and stays), the real save service
// on a temporary user data folder, silent audio, the build's generated content and a tune
// folder of the test's own.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "engine/audio/silent_backend.hpp"
#include "kit/audio/audio_manager.hpp"
#include "kit/layout.hpp"
#include "kit/preview_config.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "screens/cultivation_home/cultivation_home_screen.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/screen_fixture.hpp"

namespace kh::testing {

class Home : public ScreenFixture {
 public:
  Home() : ScreenFixture(360, 640) {
    use_tune_folder();
    PreviewConfig::reset();
    PreviewConfig::draft_surname = "顾";
    audio = h.tree().add_service(std::make_unique<AudioManager>(std::make_unique<audio::SilentBackend>()));
    services().provide<AudioManager>(audio);
    register_game_screens(h.tree());
  }
  ~Home() override { PreviewConfig::reset(); }

  // Writes the record as the save on disk, leaves memory empty (as after start-up) and opens
  // the home; without a record, the home opens over no save at all.
  void open_with(const Json& record) {
    write_save(record);
    open();
  }
  void open() { h.open(screen_name::kCultivationHome); }
  // Whether the game went to `target`: that screen now, when the game has it, or else the log
  // line of a change to a screen it does not have yet (the home then stays).
  bool went_to(std::string_view target) {
    return screen_name() == target || log.contains("no screen named " + std::string(target));
  }
  // Back on the home (over the record in memory) after a press that left it.
  void back_home() {
    log.clear();
    if (screen_name() != screen_name::kCultivationHome) open();
  }
  CultivationHomeScreen& home() { return *dynamic_cast<CultivationHomeScreen*>(h.tree().current_screen()); }

  Control& at(std::string_view path) {
    Node* node = h.find("design_root") ? h.find("design_root")->get_node(path) : nullptr;
    auto* control = dynamic_cast<Control*>(node);
    EXPECT_NE(control, nullptr) << path;
    return control ? *control : h.root();
  }
  bool has(std::string_view path) {
    Control* root = h.find("design_root");
    return root != nullptr && root->get_node(path) != nullptr;
  }
  std::string text(std::string_view path) { return std::string(at(path).displayed_text()); }

  // A point of the design canvas in window pixels (the window is a third of the canvas).
  Vec2 window_point(Vec2 p) { return h.find("design_root")->global_transform().apply(p); }
  void press_design(Vec2 p) { h.press_at(window_point(p)); }

  log::Capture log;
  AudioManager* audio = nullptr;
};

// A record of the shape a new game has in year 1 (built by hand, so that making it loads no
// skill catalogue before a test has chosen its resource folder), the founder free to act.
inline Json new_game_record() {
  const Json founder = {{"person_id", 7}, {"gender", "male"}, {"surname", "李"}, {"given_name", "青"},
                        {"age", 16},      {"action", "可行动"}, {"battles", 0}};
  return {{"schema_version", 2},
          {"meta", {{"year", 1}, {"season", "春"}}},
          {"clan", {{"surname", "李"}, {"clan_name", "李氏"}, {"emblem_id", "plum"}}},
          {"founder", founder},
          {"members", Json::array({founder})},
          {"recruitment", {{"year", 0}, {"selected", 0}, {"candidates", Json::array()}}},
          {"world",
           {{"year", 1}, {"season", "春"}, {"action_points", 3}, {"action_points_max", 3},
            {"gatehouse_seen_year", -1}, {"mountain_gate_seen_decade", -1}, {"decade_cleared", -1},
            {"used_enemy_ids", Json::array()}}},
          {"enemy", Json::object()},
          {"battle_team", {{"slots", Json::array()}}},
          {"battle_presets", Json::array()},
          {"skill_library", Json::array()}};
}

}  // namespace kh::testing
