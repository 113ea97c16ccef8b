#pragma once
// The screens of the year's turn (recruitment, actions, year-end events) on the headless
// harness, with every screen of the game registered by name, the build's resource folder and a
// save service in a temporary user data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/button.hpp"
#include "engine/label.hpp"
#include "kit/preview_config.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"
#include "support/screen_fixture.hpp"

namespace kh::testing::yearly {

inline constexpr std::string_view kHome = screen_name::kCultivationHome;

// A member of age 20, free, with even stats and growth.
inline Json member(int id, const std::string& gender, const std::string& given_name, Json extra = Json::object()) {
  Json person = {{"person_id", id},
                 {"gender", gender},
                 {"surname", "顾"},
                 {"given_name", given_name},
                 {"age", 20},
                 {"stats", {{"力", 5}, {"技", 5}, {"体", 5}, {"心", 5}}},
                 {"growth", {{"力", 1.0}, {"技", 1.0}, {"体", 1.0}, {"心", 1.0}}},
                 {"skills", Json::array()},
                 {"action", "可行动"},
                 {"battles", 0}};
  person.update(extra);
  return person;
}

// A clan in `year` with its points; the recruitment record of the year before, as a new year
// has it.
inline Json clan_at(int year, Json members, int points = 3) {
  return {{"schema_version", 2},
          {"meta", {{"year", year}, {"season", "春"}}},
          {"clan", {{"surname", "顾"}, {"clan_name", "顾氏"}}},
          {"world", {{"year", year}, {"season", "春"}, {"action_points", points}, {"action_points_max", 3}}},
          {"recruitment", {{"year", year - 1}, {"selected", 0}, {"candidates", Json::array()}}},
          {"members", std::move(members)}};
}

class YearScreens : public ::testing::Test, public ScreenFixture {
 protected:
  YearScreens() {
    PreviewConfig::draft_surname = "顾";
    register_game_screens(h.tree());
  }

  void open(std::string_view screen) { enter(screen); }
  Json& memory() { return save.current(); }

  // Visible controls of that name.
  std::vector<Control*> all_named(std::string_view name) {
    std::vector<Control*> out;
    collect(h.root(), [&](const Control& c) { return c.name() == name; }, out);
    return out;
  }
  Control* named(std::string_view name) {
    auto found = all_named(name);
    return found.empty() ? nullptr : found.front();
  }

 private:
  template <class Pred>
  static void collect(const Node& node, const Pred& pred, std::vector<Control*>& out) {
    for (const auto& child : node.children()) {
      auto* c = dynamic_cast<const Control*>(child.get());
      if (c != nullptr && (!c->visible() || c->is_queued_for_free())) continue;
      if (c != nullptr && pred(*c)) out.push_back(const_cast<Control*>(c));
      collect(*child, pred, out);
    }
  }
};

}  // namespace kh::testing::yearly
