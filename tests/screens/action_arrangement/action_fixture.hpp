#pragma once
// The action screen on the headless harness, over the build's resource folder (the real
// catalogue and pictures) and a save service in a temporary user data folder. A stand-in
// clan home is registered so that leaving the screen can be seen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "rules/skill_catalog.hpp"
#include "screens/action_arrangement/action_arrangement_screen.hpp"
#include "screens/action_arrangement/action_character_picker.hpp"
#include "screens/action_arrangement/action_skill_picker.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/harness.hpp"

namespace kh::testing {

class HomeStandIn final : public Screen {};

// A member of age 20 whose growth counts in full.
inline Json member(int id, const std::string& gender, const std::string& given_name, Json extra = Json::object()) {
  Json person = {{"person_id", id},
                 {"gender", gender},
                 {"given_name", given_name},
                 {"age", 20},
                 {"stats", {{"力", 5}, {"技", 5}, {"体", 5}, {"心", 5}}},
                 {"growth", {{"力", 1.0}, {"技", 1.0}, {"体", 1.0}, {"心", 1.0}}},
                 {"skills", Json::array()},
                 {"action", "可行动"}};
  for (auto& [key, value] : extra.items()) person[key] = value;
  return person;
}

inline Json with_growth(double str, double tech, double body, double heart) {
  return {{"growth", {{"力", str}, {"技", tech}, {"体", body}, {"心", heart}}}};
}

inline Json clan(Json members, int points = 3, int year = 7) {
  return {{"clan", {{"surname", "顾"}}},
          {"world", {{"year", year}, {"season", "春"}, {"action_points", points}, {"action_points_max", 3}}},
          {"members", std::move(members)}};
}

class ActionScreenTest : public ::testing::Test {
 protected:
  ActionScreenTest() {
    previous_root_ = paths::resource_root();
    paths::set_resource_root(KH_RESOURCE_DIR);
    SkillCatalog::unload();
    save_ = std::make_unique<SaveManager>();
    services().provide<SaveManager>(save_.get());
    h.tree().register_screen(screen_name::kActionArrangement, [] { return std::make_unique<ActionArrangementScreen>(); });
    h.tree().register_screen(screen_name::kCultivationHome, [] { return std::make_unique<HomeStandIn>(); });
  }
  ~ActionScreenTest() override {
    services().provide<SaveManager>(nullptr);
    paths::set_resource_root(previous_root_);
    SkillCatalog::unload();
  }

  // Writes the record as the save file and empties memory, so the screen loads it.
  void write_save(const Json& record) {
    save_->current() = record;
    save_->save_game();
    save_->current() = Json::object();
  }
  void open(const Json& record) {
    write_save(record);
    open_screen();
  }
  void open_screen() {
    h.open(screen_name::kActionArrangement);
    h.frame();
  }
  Json saved() {
    const auto text = read_file(save_->slot_path());
    return text ? parse_json(*text) : Json();
  }
  Json saved_member(size_t i) { return saved()["members"][i]; }
  std::string screen_name() { return h.tree().current_screen_name(); }

  // The visible control of that name or text (buttons before their captions).
  Control* named(std::string_view name) { return visible(h.find(name)); }
  Button* button(std::string_view text) { return find_button(h.root(), text); }
  bool shows(std::string_view text) { return find_shown(h.root(), text) != nullptr; }

  void press(std::string_view name) { ASSERT_TRUE(press_named(name)) << name; }
  bool press_named(std::string_view name) {
    Control* control = named(name);
    return control != nullptr && h.press(*control);
  }
  void press_button(std::string_view text) {
    Button* found = button(text);
    ASSERT_NE(found, nullptr) << text;
    ASSERT_TRUE(h.press(*found)) << text;
  }
  void press_text(std::string_view text) {
    Control* found = find_shown(h.root(), text);
    ASSERT_NE(found, nullptr) << text;
    ASSERT_TRUE(h.press(*found)) << text;
  }
  // The "选择" of the member picker's row that shows this name.
  void press_choose_for(std::string_view name) {
    Control* label = find_shown(h.root(), name);
    ASSERT_NE(label, nullptr) << name;
    Node* row = label;
    while (row != nullptr && row->name() != "member_row") row = row->parent();
    ASSERT_NE(row, nullptr) << name;
    auto* choose = row->find_as<Control>("choose");
    ASSERT_NE(choose, nullptr);
    ASSERT_TRUE(h.press(*choose));
  }
  void escape() { h.key(SDLK_ESCAPE); }
  // Past the scrims' tap guard.
  void settle() { h.advance(300); }

  bool confirm_enabled() {
    auto* confirm = dynamic_cast<Button*>(named("confirm_button"));
    return confirm != nullptr && !confirm->disabled();
  }
  // 确认安排, then 确认 in the dialog.
  void confirm_arrangement() {
    press("confirm_button");
    settle();
    press_button("确认");
  }
  // 学艺 with the skill of that name, through the skill picker.
  void choose_study(std::string_view skill_name) {
    press("action_card_study");
    press_button("选择技能");
    settle();
    press_text(skill_name);
  }

  bool detail_open() { return named("PersonDetailPopup") != nullptr; }
  ActionCharacterPicker* member_picker() { return h.find_as<ActionCharacterPicker>("action_character_picker"); }
  ActionSkillPicker* skill_picker() { return h.find_as<ActionSkillPicker>("action_skill_picker"); }
  int count_named(std::string_view name) { return count_visible(h.root(), name); }

  template <class T>
  static T* find_type(const Node& node) {
    if (auto* found = dynamic_cast<const T*>(&node)) return const_cast<T*>(found);
    for (const auto& child : node.children())
      if (T* found = find_type<T>(*child)) return found;
    return nullptr;
  }
  static Control* visible(Control* control) {
    return control != nullptr && control->visible_in_tree() ? control : nullptr;
  }
  static Button* find_button(const Node& node, std::string_view text) {
    if (auto* b = dynamic_cast<const Button*>(&node); b != nullptr && b->text() == text && b->visible_in_tree())
      return const_cast<Button*>(b);
    for (const auto& child : node.children())
      if (Button* found = find_button(*child, text)) return found;
    return nullptr;
  }
  static Control* find_shown(const Node& node, std::string_view text) {
    if (auto* c = dynamic_cast<const Control*>(&node);
        c != nullptr && c->displayed_text() == text && c->visible_in_tree() && !c->is_queued_for_free())
      return const_cast<Control*>(c);
    for (const auto& child : node.children())
      if (Control* found = find_shown(*child, text)) return found;
    return nullptr;
  }
  static int count_visible(const Node& node, std::string_view name) {
    int n = 0;
    if (auto* c = dynamic_cast<const Control*>(&node);
        c != nullptr && c->name() == name && c->visible_in_tree() && !c->is_queued_for_free())
      ++n;
    for (const auto& child : node.children()) n += count_visible(*child, name);
    return n;
  }

  Harness h{540, 960};
  std::unique_ptr<SaveManager> save_;
  std::string previous_root_;
};

}  // namespace kh::testing
