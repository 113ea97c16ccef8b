#pragma once
// The hall on the headless harness at half scale, with a save service in a temporary user data
// folder and a tune folder of the test's own. A stand-in clan home shows where Esc and the back
// link lead.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/label.hpp"
#include "engine/scroll_container.hpp"
#include "kit/popups/person_detail_popup.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "screens/ancestral_hall/ancestral_hall_screen.hpp"
#include "screens/shared/member_filter_bar.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/screen_fixture.hpp"

namespace kh::testing::hall {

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

class HallTest : public ::testing::Test, public ScreenFixture {
 protected:
  HallTest() {
    use_tune_folder();
    register_screen<AncestralHallScreen>(screen_name::kAncestralHall);
    register_stand_in(screen_name::kCultivationHome);
  }

  // Writes the record as the save file and opens the hall over it.
  void open(const Json& record) {
    write_save(record);
    open_hall();
  }
  void open_hall() { enter(screen_name::kAncestralHall); }
  AncestralHallScreen* hall() { return dynamic_cast<AncestralHallScreen*>(h.tree().current_screen()); }
  // Opens a drop-down (0 排序, 1 属性, 2 顺序) and picks the option of that caption.
  void pick(int drop, std::string_view option) {
    press(h.find("sort_drop_" + std::to_string(drop)));
    settle();
    press(Harness::find_shown_text_in(*h.find("popup_layer"), option));
  }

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
};

}  // namespace kh::testing::hall
