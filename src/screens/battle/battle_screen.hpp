#pragma once
// The battle screen `battle`: the decade battle, fought on one portrait canvas. It builds both
// sides from the save record, drives one battle engine through the player's turns, plays each
// enemy turn back on a fixed schedule over a HUD that already shows the turn's outcome, keeps
// the battle log in memory and, once the engine names a winner, shows the result card, which
// records a victory in the save record (the screen's only write).
//
// The screen reads the engine's public state after every call and listens to none of its
// notifications. Its timed steps (the playback, the end-of-frame steps) are timers and
// deferred calls owned by the screen, so leaving the screen cancels them.
//
// The flow and the overlays are in battle_screen.cpp, the frame of layers in battle_frame.cpp,
// the HUD in battle_hud.cpp and the result card in battle_result.cpp.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.hpp"
#include "engine/font.hpp"
#include "engine/geometry.hpp"
#include "engine/text.hpp"
#include "engine/timer.hpp"
#include "kit/layered_screen.hpp"
#include "kit/screen_record.hpp"
#include "rules/save_record.hpp"

namespace kh {

class BattleState;
class DetailsStack;
class Button;
class Control;
class Overlay;
class SkillDetailPopup;

using Json = nlohmann::json;

class BattleScreen final : public LayeredScreen {
 public:
  static constexpr int64_t SEED = 500;
  // The playback schedule, in seconds from the moment the round is ended.
  static constexpr double PLAY_FIRST = 0.28;
  static constexpr double PLAY_STEP = 0.95;
  static constexpr double PLAY_FINISH_AFTER_LAST = 0.7;

  // What the screen's one overlay shows: nothing, a confirmation, the battle's details, or the
  // result card (which Esc does not close).
  enum class OverlayKind { None, Confirm, Details, Result };

  BattleScreen();
  ~BattleScreen() override;

  // What tests, tools and the benchmark read of the battle in progress.
  const BattleState& battle() const { return *battle_; }
  const Json& log_rows() const { return log_rows_; }
  bool enemy_turn() const { return enemy_turn_; }
  OverlayKind overlay_kind() const { return overlay_kind_; }
  const Json& last_result() const { return last_result_; }
  // Rebuilds the HUD whole from the engine and the flow's state; nothing before the frame is
  // built.
  void _refresh_hud();
  // The picture a result shows at the centre line, or "" for none.
  static std::string _effect_path_for(const Json& result);
  // The details card's number and value texts: a whole number without decimals, else one; a
  // changed attribute followed by "（基…）" with its value at battle start.
  static std::string _attribute_number(double value);
  static std::string _attribute_value_text(const BattleState& battle, std::string_view side,
                                           std::string_view attribute);
  int details_tab() const { return details_tab_; }
  // The effects of a result on screen and the entry reveal; they change no state. The flow
  // starts them; tests and tools may start them with a result of their own.
  void _play_skill_effect(const Json& result);
  void _play_hp_float_from_result(const Json& result);
  void _spawn_enemy_skill_ring(const Json& result);
  void _play_enter_reveal();

 protected:
  void on_enter_tree() override;
  std::vector<Layer*> layers() override;
  // Esc with nothing open, like the retreat link, asks before leaving.
  void _go_back() override { _ask_retreat(); }

 private:
  class OverlayLayer;

  // ---- The flow (battle_screen.cpp) ----
  Json& record();
  void _load_state();
  void _start_battle();
  Json _player_fighters();
  Json _enemy_fighters();
  void _ask_use_skill(int fighter_index, int skill_index);
  void _use_skill(int fighter_index, int skill_index);
  void _ask_end_round();
  bool _player_can_still_act();
  void _end_round();
  void _play_enemy_action(const Json& result);
  void _finish_enemy_turn();
  void _capture_transient_status(const Json& result);
  void _clear_transient_statuses();
  void _stop_playback();
  void _open_confirm(std::string title, RichText body, std::function<void()> action);
  void _confirm_ok();
  void _rebuild_overlay(OverlayKind kind, const std::function<void(Overlay&)>& builder);
  void _close_overlay();
  void _on_overlay_closed();
  void _ask_retreat();
  void _leave_for_team_selection();
  void _retry_battle();
  void _return_home();
  void _append_log(const Json& result);
  void _log_round_header(int64_t round);
  void _open_skill(const Json& skill);
  void _open_status_skill(const Json& status);
  void _open_details();
  // ---- The match details card (battle_details.cpp) ----
  void _set_details_tab(int index);
  void _build_details(Overlay& overlay);
  void _fill_log(DetailsStack& stack);
  void _fill_attribute_comparison(DetailsStack& stack);
  void _append_attribute_sources(DetailsStack& stack, std::string_view side, const char* title, Color color);
  void _fill_lineup(DetailsStack& stack, const Json& team);
  // One fighter of a line-up, 160 high and `width` wide, ready to be placed.
  // ---- The effect pictures and HP floats (battle_effects.cpp) ----
  void _spawn_skill_effect(const std::string& path);
  void _play_hp_float(std::string text_value, Color color, bool is_enemy);
  Vec2 _hp_float_origin(bool is_enemy) const;

  // ---- The result card and the victory record (battle_result.cpp) ----
  void _check_finished();
  void _open_result(bool won);
  void _build_result(Overlay& overlay, bool won);
  void _mark_decade_cleared();

  // ---- The frame (battle_frame.cpp) ----
  void _build_ui();
  void _paint_end_round_button();

  // ---- The HUD (battle_hud.cpp) ----
  double _player_block_y(std::string_view which) const;
  std::string _hp_caption(bool is_enemy) const;
  std::string _player_ap_text(int fighter_index, int skill_index, const Json& skill) const;
  void _add_hp_row(bool is_enemy, double y);
  void _add_roster(bool is_enemy, double y);
  void _add_enemy_skills(Control& column, int fighter_index, const Json& fighter);
  void _add_player_skills(Control& column, int fighter_index, const Json& fighter);
  void _add_ap_bar(bool is_enemy, double y);
  void _add_status_row(bool is_enemy, double y);
  void _add_center();
  void _add_center_round(Control& block);
  bool _is_last_used(const Json& fighter, const Json& skill) const;
  double _measure(std::string_view text, int size) const;

  // ---- State of one visit (none of it is saved) ----
  std::unique_ptr<BattleState> battle_;
  // A battle never starts a game: without a save it fights over a blank record of its own.
  ScreenRecord record_{ScreenRecord::EmptySave::Untouched};
  std::string surname_{save_record::DEFAULT_SURNAME};
  std::string enemy_clan_{save_record::DEFAULT_RIVAL_CLAN};
  int64_t year_ = 1;
  bool enemy_turn_ = false;
  Json last_result_;
  Json transient_statuses_ = {{"player", Json::array()}, {"enemy", Json::array()}};
  Json log_rows_ = Json::array();
  OverlayKind overlay_kind_ = OverlayKind::None;
  std::function<void()> pending_ok_;
  int details_tab_ = 0;
  std::map<std::string, Button*> enemy_skill_slots_;
  std::vector<std::shared_ptr<Timer>> playback_;

  // ---- The layers ----
  Font font_;
  Control* canvas_ = nullptr;
  Control* hud_host_ = nullptr;
  Button* end_round_btn_ = nullptr;
  Control* float_host_ = nullptr;
  Control* effect_host_ = nullptr;
  Overlay* overlay_host_ = nullptr;
  SkillDetailPopup* skill_popup_ = nullptr;
  std::unique_ptr<OverlayLayer> overlay_layer_;
};

}  // namespace kh
