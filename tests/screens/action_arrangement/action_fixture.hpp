#pragma once
// The action screen on the headless harness, over the build's resource folder (the real
// catalogue and pictures) and a save service in a temporary user data folder. A stand-in
// clan home is registered so that leaving the screen can be seen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/button.hpp"
#include "engine/label.hpp"
#include "screens/action_arrangement/action_arrangement_screen.hpp"
#include "screens/action_arrangement/action_character_picker.hpp"
#include "screens/action_arrangement/action_skill_picker.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/screen_fixture.hpp"

namespace kh::testing {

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

class ActionScreenTest : public ::testing::Test, public ScreenFixture {
 protected:
  ActionScreenTest() {
    register_screen<ActionArrangementScreen>(screen_name::kActionArrangement);
    register_stand_in(screen_name::kCultivationHome);
  }

  // Writes the record as the save file and opens the screen over it.
  void open(const Json& record) {
    write_save(record);
    open_screen();
  }
  void open_screen() { enter(screen_name::kActionArrangement); }
  Json saved_member(size_t i) { return saved()["members"][i]; }

  // The visible control of that name or text.
  Control* named(std::string_view name) { return visible(h.find(name)); }

  bool press_named(std::string_view name) {
    Control* control = named(name);
    return control != nullptr && h.press(*control);
  }
  // The "选择" of the member picker's row that shows this name.
  void press_choose_for(std::string_view name) {
    Control* label = h.find_shown_text(name);
    ASSERT_NE(label, nullptr) << name;
    Node* row = label;
    while (row != nullptr && row->name() != "member_row") row = row->parent();
    ASSERT_NE(row, nullptr) << name;
    auto* choose = row->find_as<Control>("choose");
    ASSERT_NE(choose, nullptr);
    ASSERT_TRUE(h.press(*choose));
  }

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
  int count_named(std::string_view name) { return h.count_shown(name); }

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
};

}  // namespace kh::testing
