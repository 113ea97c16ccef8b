#pragma once
// The battle screen on the headless harness, over the build's resource folder (the real
// catalogue and pictures) and a save service in a temporary user data folder. Stand-ins for the
// clan home and team selection are registered so that leaving the screen can be seen.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_state.hpp"
#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/paths.hpp"
#include "data/game_data.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "screens/battle/battle_screen.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/screen_fixture.hpp"

namespace kh::testing {

// A clan member of age 20 knowing the given skills.
inline Json fighter_person(int id, const std::string& gender, const std::string& given, int stat,
                           const std::vector<std::string>& skills, Json extra = Json::object()) {
  Json known = Json::array();
  for (const std::string& skill : skills) known.push_back({{"id", skill}});
  Json person = {
      {"person_id", id},     {"gender", gender},   {"surname", "顾"},
      {"given_name", given}, {"age", 20},          {"stats", {{"力", stat}, {"技", stat}, {"体", stat}, {"心", stat}}},
      {"skills", known},     {"action", "可行动"}, {"battles", 0}};
  for (auto& [key, value] : extra.items()) person[key] = value;
  return person;
}

// The decade's rival, stored so that entering the screen keeps it.
inline Json rival(int stat, const std::vector<std::string>& skills, int count = 5) {
  Json members = Json::array();
  const char* names[] = {"甲", "乙", "丙", "丁", "戊"};
  for (int i = 0; i < count; ++i) {
    Json person = fighter_person(40 + i, "male", names[i], stat, skills);
    person["surname"] = "沈";
    members.push_back(person);
  }
  return {{"id", "test-rival"},    {"challenge_year", 10}, {"decade", 0},         {"source", "seed"},
          {"balance_revision", 5}, {"surname", "沈"},      {"clan_name", "沈氏"}, {"members", members}};
}

inline Json clan_record(Json members, Json enemy, Json slots = Json::array(), int year = 10) {
  return {{"schema_version", 2},
          {"clan", {{"surname", "顾"}, {"clan_name", "顾氏"}}},
          {"meta", {{"year", year}}},
          {"world", {{"year", year}, {"season", "春"}, {"action_points", 3}, {"decade_cleared", -1}}},
          {"members", std::move(members)},
          {"enemy", std::move(enemy)},
          {"battle_team", {{"slots", std::move(slots)}}},
          {"battle_presets", Json::array()}};
}

class BattleScreenTest : public ::testing::Test, public ScreenFixture {
 protected:
  BattleScreenTest() {
    register_screen<BattleScreen>(screen_name::kBattle);
    register_stand_in(screen_name::kCultivationHome);
    register_stand_in(screen_name::kPreBattleTeam);
  }

  // Writes the record as the save file and opens the screen over it; then waits until the entry
  // veil, which stops every press, is gone (or only past the scrims' guard).
  void open(const Json& record, bool past_veil = true) {
    write_save(record);
    enter(screen_name::kBattle);
    if (past_veil) h.advance(VEIL_LIFE_MS);
    else settle();
  }
  static constexpr double VEIL_LIFE_MS = 1000;
  BattleScreen& screen() { return *dynamic_cast<BattleScreen*>(h.tree().current_screen()); }
  const BattleState& battle() { return screen().battle(); }
  std::optional<std::string> save_text() { return read_file(save.slot_path()); }

  // The player's skill button of a fighter and skill.
  Button* skill_button(int fighter, int skill) {
    std::vector<Button*> columns = shown_named<Button>("SkillButton");
    int seen_fighter = -1;
    const Node* last_parent = nullptr;
    for (Button* button : columns) {
      if (button->parent() != last_parent) {
        ++seen_fighter;
        last_parent = button->parent();
      }
      if (seen_fighter == fighter && skill-- == 0) return button;
    }
    return nullptr;
  }
  Button* end_round() { return h.find_as<Button>("EndRound"); }
  // A skill used through its button and the confirmation, past the end of the frame.
  void use_skill(int fighter, int skill) {
    Button* found = skill_button(fighter, skill);
    ASSERT_NE(found, nullptr);
    ASSERT_FALSE(found->disabled());
    ASSERT_TRUE(h.press(*found));
    settle();
    ASSERT_EQ(screen().overlay_kind(), BattleScreen::OverlayKind::Confirm);
    press_button("确认");
    h.frame();
  }
  // 结束本回合 (with its question answered when it comes), then the whole playback.
  void end_round_and_play() {
    ASSERT_TRUE(h.press(*end_round()));
    if (screen().overlay_kind() == BattleScreen::OverlayKind::Confirm) {
      settle();
      press_button("确认");
    }
    h.advance(8000, 50);
  }

  template <class T>
  std::vector<T*> shown_named(std::string_view name) {
    std::vector<T*> out;
    collect(h.root(), name, out);
    return out;
  }
  template <class T>
  static void collect(const Node& node, std::string_view name, std::vector<T*>& out) {
    if (auto* c = dynamic_cast<const T*>(&node);
        c != nullptr && c->name() == name && c->visible_in_tree() && !c->is_queued_for_free())
      out.push_back(const_cast<T*>(c));
    for (const auto& child : node.children()) collect(*child, name, out);
  }
};

}  // namespace kh::testing
