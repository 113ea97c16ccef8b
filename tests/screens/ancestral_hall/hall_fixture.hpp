#pragma once
// The hall on the headless harness at half scale, with a save service in a temporary user data
// folder and a resource folder of its own: the build's pictures and data through links, and a
// tune folder the test writes in. A stand-in clan home shows where Esc and the back link lead.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "engine/label.hpp"
#include "engine/scroll_container.hpp"
#include "kit/popups/person_detail_popup.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/ancestral_hall/ancestral_hall_screen.hpp"
#include "screens/shared/member_filter_bar.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/harness.hpp"

namespace kh::testing::hall {

class HomeStandIn final : public Screen {};

// A member aged 20 (growth counts in full), free to act.
inline Json member(int id, const std::string& given_name, Json extra = Json::object()) {
  Json person = {{"person_id", id},
                 {"gender", id % 2 == 0 ? "female" : "male"},
                 {"given_name", given_name},
                 {"age", 20},
                 {"stats", {{"力", 5}, {"技", 5}, {"体", 5}, {"心", 5}}},
                 {"growth", {{"力", 1.0}, {"技", 1.0}, {"体", 1.0}, {"心", 1.0}}},
                 {"skills", Json::array()},
                 {"action", "可行动"}};
  for (auto& [key, value] : extra.items()) person[key] = value;
  return person;
}

inline Json clan(Json members) {
  return {{"clan", {{"surname", "林"}}}, {"world", {{"year", 6}, {"action_points", 3}}}, {"members", std::move(members)}};
}

class HallTest : public ::testing::Test {
 protected:
  HallTest() : previous_root_(paths::resource_root()) {
    link_resources();
    paths::set_resource_root(resources_.path());
    SkillCatalog::unload();
    save_ = std::make_unique<SaveManager>();
    services().provide<SaveManager>(save_.get());
    h.tree().register_screen(screen_name::kAncestralHall, [] { return std::make_unique<AncestralHallScreen>(); });
    h.tree().register_screen(screen_name::kCultivationHome, [] { return std::make_unique<HomeStandIn>(); });
  }
  ~HallTest() override {
    services().provide<SaveManager>(nullptr);
    paths::set_resource_root(previous_root_);
    SkillCatalog::unload();
  }

  // Writes the record as the save file and empties memory, so the hall loads it.
  void write_save(const Json& record) {
    save_->current() = record;
    save_->save_game();
    save_->current() = Json::object();
  }
  void open(const Json& record) {
    write_save(record);
    open_hall();
  }
  void open_hall() {
    h.open(screen_name::kAncestralHall);
    h.frame();
  }
  void write_tune(const std::string& name, const std::string& text) {
    ASSERT_FALSE(write_file_atomic(resources_.file("assets/ui/test/" + name), text));
  }
  Json saved() {
    const auto text = read_file(save_->slot_path());
    return text ? parse_json(*text) : Json();
  }
  std::string screen_name() { return h.tree().current_screen_name(); }
  AncestralHallScreen* hall() { return dynamic_cast<AncestralHallScreen*>(h.tree().current_screen()); }
  bool shows(std::string_view text) { return h.find_shown_text(text) != nullptr; }
  void press(Control* control) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(h.press(*control));
  }
  void press_text(std::string_view text) { press(h.find_shown_text(text)); }
  // Opens a drop-down (0 排序, 1 属性, 2 顺序) and picks the option of that caption.
  void pick(int drop, std::string_view option) {
    press(h.find("sort_drop_" + std::to_string(drop)));
    settle();
    press(Harness::find_shown_text_in(*h.find("popup_layer"), option));
  }
  void escape() { h.key(SDLK_ESCAPE); }
  void settle() { h.advance(300); }

  // The row that shows this name, and controls in it.
  Control* row_of(std::string_view name) {
    Node* at = h.find_shown_text(name);
    while (at != nullptr && at->name() != "member_row") at = at->parent();
    return dynamic_cast<Control*>(at);
  }
  Control* in_row(std::string_view name, std::string_view part) {
    Control* row = row_of(name);
    return row == nullptr ? nullptr : row->find_as<Control>(part);
  }
  // The names the rows show, top to bottom.
  std::vector<std::string> names() {
    std::vector<std::pair<double, std::string>> found;
    for (const auto& row : hall()->list()->content().children()) {
      auto* control = dynamic_cast<Control*>(row.get());
      if (control == nullptr || control->is_queued_for_free()) continue;
      auto* middle = control->find_as<Control>("row_middle");
      if (middle == nullptr) continue;
      for (const auto& child : middle->children())
        if (auto* label = dynamic_cast<Label*>(child.get()); label && label->text().rfind("林", 0) == 0) {
          found.emplace_back(control->position().y, label->text());
          break;
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& entry : found) out.push_back(entry.second);
    return out;
  }
  bool detail_open() { return hall()->person_detail().visible(); }

  testing::TempDir resources_;
  Harness h{540, 960};
  std::unique_ptr<SaveManager> save_;
  std::string previous_root_;

 private:
  // Every entry of `from` linked into `to`, but `except`, which becomes a folder of its own.
  static void link_all(const std::filesystem::path& from, const std::filesystem::path& to, const char* except) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from))
      if (entry.path().filename() != except) std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
  }
  void link_resources() {
    const std::filesystem::path real = KH_RESOURCE_DIR, own = resources_.path();
    link_all(real, own, "assets");
    link_all(real / "assets", own / "assets", "ui");
    link_all(real / "assets" / "ui", own / "assets" / "ui", "test");
    std::filesystem::create_directories(own / "assets" / "ui" / "test");
  }
};

}  // namespace kh::testing::hall
