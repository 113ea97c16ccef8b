/*
 * Turns a save record into a HomeState and answers the home's questions from that state's fields.
 * _load_from_save fills the fields; small predicates combine them, and glows, _countdown_text and
 * _cta_kind build on the same predicates, so a glowing place and the call to action follow one set
 * of rules. Caption, icon and scene path are lookups from a call-to-action kind or from the points
 * left.
 */
#include "screens/cultivation_home/home_rules.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "rules/decade_clock.hpp"
#include "rules/recruitment_pool.hpp"
#include "rules/save_record.hpp"

namespace kh::cultivation_home {

// The reference points into the constexpr table, so it stays valid for the whole run.
const Location& location_by_id(std::string_view id) {
  for (const Location& location : LOCATIONS)
    if (location.id == id) return location;
  return LOCATIONS.front();
}

bool HomeState::_can_recruit() const { return action_points > 0 && recruitment_candidates_available; }

// Points and candidates are not enough: once the gatehouse has been seen in this year it stops
// glowing and stops being the call to action, even while recruiting is still possible.
bool HomeState::_should_highlight_gatehouse() const { return _can_recruit() && gatehouse_seen_year != year; }

bool HomeState::_can_arrange_actions() const { return action_points > 0 && free_members > 0; }

bool HomeState::_should_highlight_gate() const { return (_is_battle_year() && !_is_decade_cleared()) || _intel_pending(); }

bool HomeState::glows(std::string_view location_id) const {
  if (location_id == "backhill") return _can_arrange_actions();
  if (location_id == "gatehouse") return _should_highlight_gatehouse();
  if (location_id == "mountain_gate") return _should_highlight_gate();
  return false;
}

int64_t HomeState::_decade_index() const { return decade_clock::countdown_decade(year); }

int64_t HomeState::_years_to_battle() const { return decade_clock::years_to_battle(year); }

bool HomeState::_is_battle_year() const { return decade_clock::is_battle_year(year); }

// Tested for inequality, so both the default -1 and a mark left in an earlier decade count as not
// yet seen.
bool HomeState::_intel_pending() const { return mountain_gate_seen_decade != _decade_index(); }

bool HomeState::_is_decade_cleared() const { return decade_cleared == _decade_index(); }

std::string HomeState::_countdown_text() const {
  // Tested before the battle year, because a won battle year satisfies both and would otherwise
  // still read 决战之年.
  if (_is_decade_cleared()) return "";
  if (_is_battle_year()) return "决战之年";
  return "距决战 " + std::to_string(_years_to_battle()) + " 年";
}

// The order settles cases where several conditions hold. With 2 points, a free member and
// candidates, an unseen gatehouse gives recruit; once it is seen, arrange. With no points left, an
// unseen gate gives scout, and a seen one gives battle in an uncleared battle year.
std::string_view HomeState::_cta_kind() const {
  if (_should_highlight_gatehouse()) return CTA_RECRUIT;
  if (_can_arrange_actions()) return CTA_ARRANGE;
  if (_intel_pending()) return CTA_SCOUT;
  if (_is_battle_year() && !_is_decade_cleared()) return CTA_BATTLE;
  return CTA_NEW_YEAR;
}

HomeState _load_from_save(const Json& record, std::string_view draft_surname) {
  HomeState state;
  if (record.empty()) {
    if (!draft_surname.empty()) state.clan_name = std::string(draft_surname) + std::string(save_record::CLAN_SUFFIX);
    return state;
  }
  state.clan_name = save_record::stored_clan_name(record).value_or(state.clan_name);
  const std::string surname = save_record::clan_surname(record);
  // A missing name has already kept the default 顾氏 above, so the surname is used only when the
  // stored name is an empty string.
  if (state.clan_name.empty() && !surname.empty()) state.clan_name = surname + std::string(save_record::CLAN_SUFFIX);

  state.year = save_record::progress_year(record);
  state.action_points = save_record::action_points(record);
  state.action_points_max = save_record::action_points_max(record);
  state.gatehouse_seen_year = save_record::gatehouse_seen_year(record);
  state.mountain_gate_seen_decade = save_record::mountain_gate_seen_decade(record);
  state.decade_cleared = save_record::decade_cleared(record);
  // Derived from the points, so it must come after they are loaded.
  state.season = _season_for_points(state.action_points);

  // A pool of another year has not been drawn yet, so its candidates count as available.
  if (RecruitmentPool::holds_year(record, state.year))
    state.recruitment_candidates_available = !RecruitmentPool::stored_candidates(record).empty();

  for (const Json& person : save_record::members(record))
    if (person.is_object() && _member_can_act(person)) ++state.free_members;
  return state;
}

bool _member_can_act(const Json& person) { return save_record::_can_act(person); }

std::string _cta_caption(std::string_view kind) {
  if (kind == CTA_RECRUIT) return "招募族人";
  if (kind == CTA_ARRANGE) return "行动安排";
  if (kind == CTA_SCOUT) return "探查敌情";
  if (kind == CTA_BATTLE) return "前往决战";
  return "过年";
}

std::string _cta_icon_path(std::string_view kind) {
  const char* file = nullptr;
  if (kind == CTA_RECRUIT) file = "12-icon-recruit-family.png";
  if (kind == CTA_ARRANGE) file = "13-icon-action-plan.png";
  // The new year sets no file, and the null test below keeps a string from being built from a null
  // pointer.
  if (kind == CTA_SCOUT || kind == CTA_BATTLE) file = "14-icon-final-battle.png";
  return file ? std::string(HOME_UI_DIR) + file : std::string();
}

std::string _season_for_points(int64_t points) { return save_record::season_of_points(points); }

std::string _scene_path_for_points(int64_t points) {
  static constexpr std::string_view kScenes[] = {"winter", "autumn", "summer", "spring"};
  // The table runs backwards because points fall as the year passes: 3 gives spring, 0 winter. The
  // clamp keeps the index inside it, so 5 also gives spring.
  return "assets/ui/game/cultivation-home-" + std::string(kScenes[std::clamp<int64_t>(points, 0, 3)]) +
         "-scene.png";
}

}  // namespace kh::cultivation_home
