// The battle screen's state and flow: entry, both sides, the order of the engine calls, the
// enemy-turn playback, the one overlay with its confirmations, Esc, retreat and retry.
#include "screens/battle/battle_screen.hpp"

#include "battle/battle_state.hpp"
#include "core/json_read.hpp"
#include "engine/scene_tree.hpp"
#include "kit/dialog.hpp"
#include "kit/display_font.hpp"
#include "kit/layout.hpp"
#include "kit/overlay.hpp"
#include "kit/popups/skill_detail_popup.hpp"
#include "rules/battle_sides.hpp"
#include "rules/enemy_decade.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/team_slots.hpp"
#include "screens/battle/battle_wording.hpp"
#include "screens/shared/screen_names.hpp"

namespace kh {

using namespace battle_wording;

// The overlay as a layer of the screen: Esc closes a confirmation, but the result card stays
// until one of its buttons is pressed.
class BattleScreen::OverlayLayer final : public Layer {
 public:
  explicit OverlayLayer(BattleScreen& screen) : screen_(screen) {}
  // Openness follows the screen's overlay_kind_, so every path that shows or hides the overlay has
  // to keep that field right.
  bool is_open() const override { return screen_.overlay_kind_ != OverlayKind::None; }
  void close() override { screen_._close_overlay(); }
  bool handle_escape() override {
    if (!is_open()) return false;
    // The result card swallows Esc: returning true without closing marks the key as handled, so it
    // does not go on to ask about a retreat.
    if (screen_.overlay_kind_ != OverlayKind::Result) close();
    return true;
  }

 private:
  BattleScreen& screen_;
};

// The engine exists from construction on, because battle() dereferences it without a check.
// _start_battle replaces it with a configured one.
BattleScreen::BattleScreen()
    : battle_(std::make_unique<BattleState>()),
      overlay_layer_(std::make_unique<OverlayLayer>(*this)) {}

// Defined here because BattleState and OverlayLayer are only declared in the header, and
// destroying a unique_ptr needs the complete type.
BattleScreen::~BattleScreen() = default;

// The order matters: the sides are built from the loaded record, and the HUD is filled from the
// running battle into the frame that _build_ui makes.
void BattleScreen::on_enter_tree() {
  font_ = DisplayFont::load_kaiti();
  _load_state();
  _start_battle();
  _build_ui();
  _refresh_hud();
  _play_enter_reveal();
}

std::vector<Layer*> BattleScreen::layers() { return {skill_popup_, overlay_layer_.get()}; }

Json& BattleScreen::record() { return record_.get(); }

void BattleScreen::_load_state() {
  record_.load();
  Json& data = record();
  // Runs before the enemy is read, so the clan name here and the enemy side in _start_battle both
  // come from the record as this call leaves it.
  EnemyDecade::ensure(data);
  surname_ = save_record::shown_surname(data);
  enemy_clan_ = save_record::rival_clan_name(save_record::enemy(data));
  year_ = save_record::progress_year(data);
}

Json BattleScreen::_player_fighters() {
  const Json& data = record();
  return battle_sides::_player_fighters(team_slots::battle_team_slots(data), save_record::members(data), surname_);
}

Json BattleScreen::_enemy_fighters() { return battle_sides::_enemy_fighters(save_record::enemy(record())); }

// Used on entry and on a retry. Each battle gets a new engine, sides built again from the record
// and the same seed. The enemy-turn flag and the transient statuses are not reset here;
// _retry_battle does that.
void BattleScreen::_start_battle() {
  const Json players = _player_fighters();
  const Json enemies = _enemy_fighters();
  battle_ = std::make_unique<BattleState>();
  battle_->configure(players, enemies, SEED);
  log_rows_ = Json::array();
  last_result_ = nullptr;
  _log_round_header(battle_->round_number);
}

// Ignores taps after the battle is decided or during the enemy turn, and indices outside the team
// or its skills. Whether the skill may be used is left to the engine, which answers in _use_skill.
void BattleScreen::_ask_use_skill(int fighter_index, int skill_index) {
  if (!battle_->winner.empty() || enemy_turn_) return;
  const Json& team = battle_->player_team;
  if (fighter_index < 0 || fighter_index >= static_cast<int>(team.size())) return;
  const Json& fighter = team[static_cast<size_t>(fighter_index)];
  const Json& skills = read_array(fighter, "skills");
  if (skill_index < 0 || skill_index >= static_cast<int>(skills.size())) return;
  const Json skill = SkillCatalog::resolve(skills[static_cast<size_t>(skill_index)]);
  RichText body = join_runs(_confirm_body(fighter, skill, _player_ap_text(fighter_index, skill_index, skill)));
  _open_confirm("确认释放", std::move(body),
                [this, fighter_index, skill_index] { _use_skill(fighter_index, skill_index); });
}

void BattleScreen::_use_skill(int fighter_index, int skill_index) {
  _close_overlay();
  Json result = battle_->use_player_skill(fighter_index, skill_index);
  // A refused skill leaves the log, the last result and the HUD as they were.
  if (!_result_ok(result)) return;
  _append_log(result);
  last_result_ = result;
  // The step holds its own copy of the result, since the local one is gone by the time it runs.
  // The HUD is rebuilt first, then the float and the effect start, and the result card comes last.
  tree()->call_deferred(*this, [this, result] {
    _refresh_hud();
    _play_hp_float_from_result(result);
    _play_skill_effect(result);
    _check_finished();
  });
}

// Asks for confirmation only when a fighter could still use a skill; otherwise the round ends at
// once.
void BattleScreen::_ask_end_round() {
  if (!battle_->winner.empty() || enemy_turn_) return;
  if (_player_can_still_act()) {
    _open_confirm("结束本回合", RichText{"仍有人物可以行动。", {}}, [this] { _end_round(); });
  } else {
    _end_round();
  }
}

// Skips fighters who have acted and asks the engine about each skill of the others, stopping at
// the first usable one. A fighter without skills never holds the round open.
bool BattleScreen::_player_can_still_act() {
  const Json& team = battle_->player_team;
  for (size_t f = 0; f < team.size(); ++f) {
    if (read_bool(team[f], "acted", false)) continue;
    const size_t skills = read_array(team[f], "skills").size();
    for (size_t s = 0; s < skills; ++s)
      if (read_bool(battle_->can_player_use(static_cast<int>(f), static_cast<int>(s)), "ok", false)) return true;
  }
  return false;
}

void BattleScreen::_end_round() {
  if (!battle_->winner.empty() || enemy_turn_) return;
  _close_overlay();
  // Set before the engine runs. From here until _finish_enemy_turn, skill use and a second end of
  // the round are turned away.
  enemy_turn_ = true;
  _paint_end_round_button();
  // The engine works out the whole turn in this one call. What follows only replays its results,
  // so the log is complete before the first effect is seen.
  const Json results = battle_->end_player_round();
  last_result_ = nullptr;
  for (const Json& result : results) {
    _capture_transient_status(result);
    _append_log(result);
    last_result_ = result;
  }
  _refresh_hud();
  // Every timer starts now; the k-th result plays at 0.28 + 0.95·k s, the turn ends 0.7 s
  // after the last play slot.
  _stop_playback();
  // Counts only the accepted results, so a refused one leaves no gap in the schedule. Three
  // accepted results play at 0.28, 1.23 and 2.18 s and the turn ends at 3.83 s; with none it still
  // ends by timer, at 0.98 s.
  int played = 0;
  for (const Json& result : results) {
    if (!_result_ok(result)) continue;
    const double at = PLAY_FIRST + PLAY_STEP * played++;
    playback_.push_back(tree()->start_timer(*this, at, [this, result] { _play_enemy_action(result); }));
  }
  const double finish = PLAY_FIRST + PLAY_STEP * played + PLAY_FINISH_AFTER_LAST;
  playback_.push_back(tree()->start_timer(*this, finish, [this] { _finish_enemy_turn(); }));
}

// Moves last_result_ along with the playback, after _end_round had left it on the turn's final
// result. The HUD is not rebuilt here, as it already shows the outcome.
void BattleScreen::_play_enemy_action(const Json& result) {
  last_result_ = result;
  _play_hp_float_from_result(result);
  _play_skill_effect(result);
  _spawn_enemy_skill_ring(result);
}

void BattleScreen::_finish_enemy_turn() {
  playback_.clear();
  enemy_turn_ = false;
  _paint_end_round_button();
  _clear_transient_statuses();
  // A decided battle starts no further round; it goes straight to the refresh and the result card.
  if (battle_->winner.empty()) {
    const int before = battle_->round_number;
    battle_->begin_round();
    // The header is logged only if the engine really moved to another round, and before the
    // results drained below, so that they stand under it.
    if (battle_->round_number != before) _log_round_header(battle_->round_number);
    const Json drained = battle_->drain_system_results();
    for (const Json& result : drained) {
      _append_log(result);
      last_result_ = result;
    }
    if (!drained.empty()) {
      // These effects run after the refresh and the finish check below, on a copy of the drained
      // results.
      tree()->call_deferred(*this, [this, drained] {
        for (const Json& result : drained) {
          _play_hp_float_from_result(result);
          _play_skill_effect(result);
        }
      });
    }
  }
  _refresh_hud();
  // Checked after begin_round, so a winner set during the enemy turn and one set at the start of
  // the round both lead to the card.
  _check_finished();
}

void BattleScreen::_capture_transient_status(const Json& result) {
  if (read_text(result, "system_type") != "pressure") return;
  const std::string side = read_text(result, "status_target_side");
  const Json& status = value_at(result, "status");
  // The side is checked before it is used as a key, because indexing a JSON object with an unknown
  // name would add that name to it.
  if ((side != "player" && side != "enemy") || !status.is_object()) return;
  transient_statuses_[side].push_back(status);
}

void BattleScreen::_clear_transient_statuses() {
  transient_statuses_ = {{"player", Json::array()}, {"enemy", Json::array()}};
}

// Timers that already fired are still in the list until the turn ends; the whole list is dropped
// here so that a new schedule starts empty.
void BattleScreen::_stop_playback() {
  for (const auto& timer : playback_)
    if (timer) timer->stop();
  playback_.clear();
}

// ---- The overlay ----

void BattleScreen::_rebuild_overlay(OverlayKind kind, const std::function<void(Overlay&)>& builder) {
  overlay_host_->clear();
  // Takes away the empty tap action of a result card, which would otherwise carry over to the next
  // overlay.
  overlay_host_->set_scrim_action({});
  overlay_kind_ = kind;
  builder(*overlay_host_);
}

// The bookkeeping runs even when nothing is open, so callers may use this freely before they start
// something new.
void BattleScreen::_close_overlay() {
  if (overlay_host_ != nullptr && overlay_host_->is_open()) overlay_host_->close();
  _on_overlay_closed();
}

void BattleScreen::_on_overlay_closed() {
  overlay_kind_ = OverlayKind::None;
  pending_ok_ = nullptr;
}

void BattleScreen::_open_confirm(std::string title, RichText body, std::function<void()> action) {
  // Capturing by reference is fine for the builder, which runs before _rebuild_overlay returns.
  // The button's action outlives this call, so it captures only the screen.
  _rebuild_overlay(OverlayKind::Confirm, [&](Overlay& overlay) {
    pending_ok_ = std::move(action);
    Control* dialog = _make_dialog(overlay, std::move(title), std::move(body), "确认", [this] { _confirm_ok(); });
    overlay.open(dialog);
  });
}

void BattleScreen::_confirm_ok() {
  // The action is taken out first because closing the overlay clears pending_ok_. It runs after
  // the close, so an action that opens another overlay does not have it closed again.
  std::function<void()> action = std::move(pending_ok_);
  _close_overlay();
  if (action) action();
}

// Works during the enemy turn as well, and replaces whatever else the overlay shows. Only the
// result card blocks it, since that has its own way out.
void BattleScreen::_ask_retreat() {
  if (overlay_kind_ == OverlayKind::Result) return;
  _open_confirm("确认撤退", RichText{"离开本场战斗，返回出战组队。", {}}, [this] { _leave_for_team_selection(); });
}

void BattleScreen::_leave_for_team_selection() { tree()->change_scene(screen_name::kPreBattleTeam); }

void BattleScreen::_retry_battle() {
  _close_overlay();
  // Must come before the new battle starts, or timers left from the old one would play its results
  // and end a turn in the new one.
  _stop_playback();
  enemy_turn_ = false;
  _clear_transient_statuses();
  _start_battle();
  _refresh_hud();
  _paint_end_round_button();
  _play_enter_reveal();
}

void BattleScreen::_return_home() { tree()->change_scene(screen_name::kCultivationHome); }

// ---- The log ----

void BattleScreen::_append_log(const Json& result) {
  // The row is null for a result the engine refused, and such a result is not logged.
  Json row = _action_row(result);
  if (!row.is_null()) log_rows_.push_back(std::move(row));
}

void BattleScreen::_log_round_header(int64_t round) { log_rows_.push_back(_round_row(round)); }

// ---- Skill details ----

void BattleScreen::_open_skill(const Json& skill) {
  if (skill.is_object() && !skill.empty()) skill_popup_->open(skill, font_);
}

// The status carries only the id of the skill it came from; the full skill is looked up in the
// catalogue. A status without an id opens nothing.
void BattleScreen::_open_status_skill(const Json& status) {
  const std::string id = read_text(status, "source_skill_id");
  if (!id.empty()) _open_skill(SkillCatalog::resolve(Json{{"id", id}}));
}

}  // namespace kh
