#include "screen_states.hpp"

#include <nlohmann/json.hpp>

#include "engine/button.hpp"
#include "engine/control.hpp"
#include "rules/decade_clock.hpp"
#include "rules/enemy_decade.hpp"
#include "rules/save_record.hpp"
#include "screen_stage.hpp"
#include "screens/game_screens.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

namespace {

// The first button of that name, or showing that text, that takes a press now.
Button* live_button(const Node& node, std::string_view name, std::string_view text = {}) {
  if (auto* b = dynamic_cast<const Button*>(&node); b != nullptr && !b->disabled() && b->visible_in_tree() &&
                                                  !b->is_queued_for_free() && (name.empty() || b->name() == name) &&
                                                  (text.empty() || b->text() == text))
    return const_cast<Button*>(b);
  for (const auto& child : node.children())
    if (Button* found = live_button(*child, name, text)) return found;
  return nullptr;
}

bool press_live(ScreenStage& stage, std::string_view name, std::string_view text = {}) {
  Button* button = live_button(stage.harness().root(), name, text);
  if (button == nullptr) return false;
  stage.harness().press(*button);
  stage.harness().advance(300);
  return true;
}

// One round of the battle: with `use_skills`, every fighter uses the first skill it can; then
// the round ends (confirmed when someone could still act) and the enemy's turn plays out.
void play_round(ScreenStage& stage, bool use_skills) {
  if (use_skills)
    while (press_live(stage, "SkillButton")) press_live(stage, "", "确认");
  press_live(stage, "EndRound");
  press_live(stage, "", "确认");
  stage.harness().advance(8000, 250);  // the enemy turn's playback, in few frames
}

// Rounds until the result card shows, its "返回家族" being the one button both cards offer.
bool play_to_result(ScreenStage& stage, bool use_skills) {
  for (int round = 0; round < 60; ++round) {
    if (live_button(stage.harness().root(), "", "返回家族") != nullptr) return true;
    play_round(stage, use_skills);
  }
  return false;
}

// The sample clan loses to its decade's rival; against the same rival with every stat at 1 it
// wins, and the victory card shows.
bool play_to_victory(ScreenStage& stage) {
  Json record = stage.clan();
  EnemyDecade::ensure(record);
  Json rival = save_record::enemy(record);
  for (Json& member : rival["members"])
    for (const char* stat : {"力", "技", "体", "心"}) member["stats"][stat] = 1;
  save_record::set_enemy(record, rival);
  stage.show(screen_name::kBattle, record);
  return play_to_result(stage, true) && live_button(stage.harness().root(), "", "再次挑战") == nullptr;
}

// Team selection once this decade's battle is won: the cleared message in the opponent bar.
bool decade_cleared(ScreenStage& stage) {
  Json record = stage.clan();
  save_record::set_decade_cleared(record, decade_clock::decade_index(save_record::progress_year(record)));
  stage.show(screen_name::kPreBattleTeam, record);
  return true;
}

// The title screen as a first start shows it: F2 makes it lay itself out as without a save.
bool title_without_save(ScreenStage& stage) {
  stage.harness().key(SDLK_F2);
  stage.harness().advance(ScreenStage::SETTLE_MS);
  return true;
}

// The pop-ups of each screen and the taps that open them, screen by screen.
const std::vector<ScreenState>& popup_states() {
  static const std::vector<ScreenState> states = {
      {"main_menu", "no_save", {}, 0, title_without_save},
      {"main_menu", "settings", {"settings_button"}},
      {"main_menu", "about", {"about_button"}},
      {"main_menu", "overwrite", {"new_family_button"}},
      {"initial_character", "overwrite", {"enter_button"}},
      {"action_arrangement", "member_picker", {"更换人物"}},
      {"action_arrangement", "member_sort", {"更换人物", "sort_drop_0"}},
      {"action_arrangement", "member_stat_menu", {"更换人物", "sort_drop_1"}},
      {"action_arrangement", "member_order_menu", {"更换人物", "sort_drop_2"}},
      {"action_arrangement", "person_detail", {"查看详情"}},
      {"action_arrangement", "person_skill", {"查看详情", "SkillCard"}},
      {"action_arrangement", "skill_detail", {"skill_place"}},
      {"action_arrangement", "skill_picker", {"action_card_study", "选择技能"}},
      {"action_arrangement", "skill_picker_li", {"action_card_study", "选择技能", "skill_tab_力"}},
      {"action_arrangement", "skill_picker_ji", {"action_card_study", "选择技能", "skill_tab_技"}},
      {"action_arrangement", "skill_picker_ti", {"action_card_study", "选择技能", "skill_tab_体"}},
      {"action_arrangement", "skill_picker_xin", {"action_card_study", "选择技能", "skill_tab_心"}},
      {"action_arrangement", "confirm", {"confirm_button"}},
      {"cultivation_home", "settings", {"SettingsButton"}},
      {"annual_events", "skill_detail", {"skill_icon"}},
      {"recruitment", "selected", {"candidate_row"}},
      {"recruitment", "recruited", {"candidate_row", "confirm_button"}},
      {"ancestral_hall", "sort_menu", {"sort_drop_0"}},
      {"ancestral_hall", "stat_menu", {"sort_drop_1"}},
      {"ancestral_hall", "order_menu", {"sort_drop_2"}},
      {"ancestral_hall", "person_detail", {"portrait"}},
      {"ancestral_hall", "person_skill", {"portrait", "SkillCard"}},
      {"pre_battle_team", "stat_menu", {"sort_drop_1"}},
      {"pre_battle_team", "save_preset", {"join_button", "save_preset_button"}},
      {"pre_battle_team", "load_preset", {"load_preset_button"}},
      {"pre_battle_team", "person_detail", {"row_tap"}},
      {"pre_battle_team", "loadout", {"join_button", "slot_portrait"}},
      {"pre_battle_team", "enemy_intel", {"intel_button"}},
      {"pre_battle_team", "cleared", {}, 0, decade_cleared},
      // A skill's picture and its HP float caught in flight; then the enemy's first action of
      // its turn, a moment after it began: its picture, its float and the ring on its icon.
      {"battle", "effects", {"SkillButton", "确认"}, 300},
      {"battle", "enemy_turn", {"EndRound", "确认"}, 520},
      {"battle", "details", {"SkillButton", "确认", "对局详情"}},
      {"battle", "details_attributes", {"SkillButton", "确认", "对局详情", "双方属性"}},
      {"battle", "details_enemy", {"SkillButton", "确认", "对局详情", "敌方阵容"}},
      {"battle", "details_ours", {"SkillButton", "确认", "对局详情", "我方阵容"}},
      {"battle", "skill_confirm", {"SkillButton"}},
      {"battle", "end_round_confirm", {"EndRound"}},
      {"battle", "retreat_confirm", {"< 撤退"}},
      {"battle", "enemy_skill", {"EnemySkill"}},
      {"battle", "fight", {}, 0, [](ScreenStage& stage) {
         play_round(stage, true);
         return true;
       }},
      {"battle", "victory", {}, 0, play_to_victory},
      {"battle", "defeat", {}, 0, [](ScreenStage& stage) { return play_to_result(stage, false); }},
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
  if (state.play != nullptr && !state.play(stage)) {
    if (missing != nullptr) *missing = "the end of its play";
    return false;
  }
  return true;
}

}  // namespace kh
