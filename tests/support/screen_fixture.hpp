#pragma once
// What every screen test stands on: the headless harness (which points the user data folder at a
// temporary one), the real save service in that folder, provided to the screens, and the build's
// resource folder (or a copy of it with a tune folder of the test's own). A screen fixture derives
// from it, beside ::testing::Test when it is a gtest fixture:
//
//   class ActionScreenTest : public ::testing::Test, public ScreenFixture {
//    protected:
//     ActionScreenTest() { register_screen<ActionArrangementScreen>(screen_name::kActionArrangement); }
//   };
//   TEST_F(ActionScreenTest, ...) { write_save(record); enter(screen_name::kActionArrangement); ... saved() ... }
//
// Header only: it takes the rules library, which the screen tests link and the harness does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "engine/control.hpp"
#include "engine/screen.hpp"
#include "kit/save_notice.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "rules/skill_catalog.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace kh::testing {

// A resource folder of the test's own: the build's content linked in entry by entry, but an
// empty assets/ui/test folder where the test writes the tune files it needs.
class TuneFolder {
 public:
  TuneFolder() {
    const std::filesystem::path built = KH_RESOURCE_DIR, own = root_.path();
    link_all(built, own, "assets");
    link_all(built / "assets", own / "assets", "ui");
    link_all(built / "assets" / "ui", own / "assets" / "ui", "test");
    std::filesystem::create_directories(own / "assets" / "ui" / "test");
  }
  const std::string& path() const { return root_.path(); }
  void write_tune(const std::string& file, const std::string& text) {
    ASSERT_TRUE(write_file_atomic(root_.file("assets/ui/test/" + file), text).ok) << file;
  }

 private:
  // Every entry of `from` linked into `to`, but `except`, which becomes a folder of its own.
  static void link_all(const std::filesystem::path& from, const std::filesystem::path& to, const char* except) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from))
      if (entry.path().filename() != except) std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
  }

  TempDir root_;
};

class ScreenFixture {
 public:
  explicit ScreenFixture(int width = 540, int height = 960) : h(width, height), previous_root_(paths::resource_root()) {
    use_resources(KH_RESOURCE_DIR);
    services().provide<SaveManager>(&save);
    save_notice = h.tree().add_service(std::make_unique<SaveNotice>(save));
  }
  virtual ~ScreenFixture() {
    services().clear();
    paths::set_resource_root(previous_root_);
    SkillCatalog::unload();
  }
  ScreenFixture(const ScreenFixture&) = delete;
  ScreenFixture& operator=(const ScreenFixture&) = delete;

  // Registers screen T under `name`; a stand-in is an empty screen that only shows where a change led.
  template <class T>
  void register_screen(std::string_view name) {
    h.tree().register_screen(name, [] { return std::make_unique<T>(); });
  }
  void register_stand_in(std::string_view name) { register_screen<StandIn>(name); }

  // Points the resources at a TuneFolder of this test's own (write_tune fills it).
  void use_tune_folder() {
    tunes_ = std::make_unique<TuneFolder>();
    use_resources(tunes_->path());
  }
  void write_tune(const std::string& file, const std::string& text) { tunes_->write_tune(file, text); }

  // The record as the save file, memory emptied (as after start-up), so the screen entered next
  // loads it from disk.
  void write_save(const Json& record) {
    save.current() = record;
    ASSERT_EQ(save.save_game(), SaveError::ok);
    save.current() = Json::object();
  }
  // Changes to the screen and runs the frame after, which lays it out.
  void enter(std::string_view screen) {
    h.open(screen);
    h.frame();
  }

  // The save file: whether there is one, its text ("" without) and its record (null without).
  bool save_exists() const { return std::filesystem::exists(save.slot_path()); }
  std::string saved_text() const { return read_file(save.slot_path()).value_or(""); }
  Json saved() const {
    const auto text = read_file(save.slot_path());
    return text ? parse_json(*text) : Json();
  }

  // The texts shown inside a control, in drawing order.
  static std::vector<std::string> texts_in(const Node& node) {
    std::vector<std::string> out;
    for (const auto& child : node.children()) {
      auto* c = dynamic_cast<const Control*>(child.get());
      if (c != nullptr && (!c->visible() || c->is_queued_for_free())) continue;
      if (c != nullptr && !c->displayed_text().empty()) out.emplace_back(c->displayed_text());
      for (std::string& text : texts_in(*child)) out.push_back(std::move(text));
    }
    return out;
  }
  // What a player sees, from the root: the shown control of that name, else the one showing that
  // text, else the one at a path of names ("gatehouse/Hit"); null when none is on screen.
  Control* shown(std::string_view name_or_text) const {
    if (Control* named = h.find_shown(name_or_text)) return named;
    if (Control* showing = h.find_shown_text(name_or_text)) return showing;
    const size_t slash = name_or_text.find('/');
    if (slash == std::string_view::npos) return nullptr;
    Control* first = h.find_shown(name_or_text.substr(0, slash));
    auto* below = first ? dynamic_cast<Control*>(first->get_node(name_or_text.substr(slash + 1))) : nullptr;
    return below != nullptr && below->visible_in_tree() && !below->is_queued_for_free() ? below : nullptr;
  }
  bool shows(std::string_view name_or_text) const { return shown(name_or_text) != nullptr; }
  // The shown button of that name, else with that caption.
  Button* button(std::string_view name_or_caption) const {
    if (auto* named = dynamic_cast<Button*>(h.find_shown(name_or_caption))) return named;
    return h.find_shown_button(name_or_caption);
  }
  // Presses a shown control, found as shown() finds it or given; the test fails when it is not
  // on screen.
  void press(std::string_view name_or_text) { press_found(shown(name_or_text), name_or_text); }
  void press(Control* control) { press_found(control, "the control given"); }
  // Presses the shown control showing that text, whatever its name; the shown button of that
  // name or caption.
  void press_text(std::string_view text) { press_found(h.find_shown_text(text), text); }
  void press_button(std::string_view name_or_caption) { press_found(button(name_or_caption), name_or_caption); }

  std::string screen_name() { return h.tree().current_screen_name(); }
  void escape() { h.key(SDLK_ESCAPE); }
  // Past the scrims' tap guard.
  void settle() { h.advance(300); }

  Harness h;
  SaveManager save;  // after the harness, so its folder is the temporary one
  SaveNotice* save_notice = nullptr;  // as the game has it, in the tree beside the screen

 private:
  class StandIn final : public Screen {};

  void press_found(Control* control, std::string_view what) {
    ASSERT_NE(control, nullptr) << what << " is not on screen";
    ASSERT_TRUE(h.press(*control)) << what;
  }

  void use_resources(const std::string& root) {
    paths::set_resource_root(root);
    SkillCatalog::unload();
  }

  std::string previous_root_;
  std::unique_ptr<TuneFolder> tunes_;
};

}  // namespace kh::testing
