#include "screen_states.hpp"

#include "engine/control.hpp"
#include "screen_stage.hpp"
#include "screens/game_screens.hpp"

namespace kh {

namespace {

// The pop-ups of each screen and the taps that open them, screen by screen.
const std::vector<ScreenState>& popup_states() {
  static const std::vector<ScreenState> states = {
      {"main_menu", "settings", {"settings_button"}},
      {"main_menu", "about", {"about_button"}},
      {"main_menu", "overwrite", {"new_family_button"}},
      {"initial_character", "overwrite", {"enter_button"}},
      {"action_arrangement", "member_picker", {"更换人物"}},
      {"action_arrangement", "member_sort", {"更换人物", "sort_drop_0"}},
      {"action_arrangement", "person_detail", {"查看详情"}},
      {"action_arrangement", "skill_detail", {"skill_place"}},
      {"action_arrangement", "skill_picker", {"action_card_study", "选择技能"}},
      {"action_arrangement", "confirm", {"confirm_button"}},
      {"cultivation_home", "settings", {"SettingsButton"}},
      {"pre_battle_team", "stat_menu", {"sort_drop_1"}},
      // A skill's picture and its HP float caught in flight; then the enemy's first action of
      // its turn, a moment after it began: its picture, its float and the ring on its icon.
      {"battle", "effects", {"SkillButton", "确认"}, 300},
      {"battle", "enemy_turn", {"EndRound", "确认"}, 520},
      {"battle", "details", {"SkillButton", "确认", "对局详情"}},
      {"battle", "details_attributes", {"SkillButton", "确认", "对局详情", "双方属性"}},
      {"battle", "details_enemy", {"SkillButton", "确认", "对局详情", "敌方阵容"}},
      {"battle", "details_ours", {"SkillButton", "确认", "对局详情", "我方阵容"}},
  };
  return states;
}

// The first visible control, depth first, that matches.
template <class Match>
Control* find_visible(const Node& node, const Match& match) {
  for (const auto& child : node.children()) {
    auto* c = dynamic_cast<Control*>(child.get());
    if (c != nullptr && !c->visible()) continue;
    if (c != nullptr && match(*c)) return c;
    if (Control* found = find_visible(*child, match)) return found;
  }
  return nullptr;
}

// By name; else by shown text, a control that takes presses (a button) before a heading that
// happens to read the same.
Control* find_tap(const Node& root, std::string_view tap) {
  if (Control* c = find_visible(root, [tap](const Control& c) { return c.name() == tap; })) return c;
  if (Control* c = find_visible(root, [tap](const Control& c) {
        return c.displayed_text() == tap && c.mouse_filter() != MouseFilter::Ignore;
      }))
    return c;
  return find_visible(root, [tap](const Control& c) { return c.displayed_text() == tap; });
}

}  // namespace

std::string ScreenState::label() const {
  return name.empty() ? std::string(screen) : std::string(screen) + "-" + std::string(name);
}

std::vector<ScreenState> screen_states() {
  std::vector<ScreenState> out;
  for (std::string_view screen : game_screen_names()) {
    out.push_back({screen, "", {}});
    for (const ScreenState& state : popup_states())
      if (state.screen == screen) out.push_back(state);
  }
  return out;
}

bool show_state(ScreenStage& stage, const ScreenState& state, std::string* missing) {
  stage.show(state.screen);
  for (size_t i = 0; i < state.taps.size(); ++i) {
    Control* control = find_tap(stage.harness().root(), state.taps[i]);
    if (control == nullptr || !stage.harness().press(*control)) {
      if (missing != nullptr) *missing = std::string(state.taps[i]);
      return false;
    }
    const bool last = i + 1 == state.taps.size();
    stage.harness().advance(last && state.last_settle_ms > 0 ? state.last_settle_ms : ScreenStage::SETTLE_MS);
  }
  return true;
}

}  // namespace kh
