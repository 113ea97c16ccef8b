#pragma once
// What the clan home shows and offers, worked out from the save record once per entry: the
// clan name, the year and its season, the points left, which places glow, the countdown to the
// decade battle and the one call to action that names the next step due. Plain functions over
// the state: nothing here draws or saves.
//
// The call to action is the only way to the year's end, and it offers "过年" only when nothing
// else is due: no recruiting, no action to arrange, the mountain gate opened in this decade,
// and in a battle year the decade cleared. So a year cannot end before its decade battle is won.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/geometry.hpp"

namespace kh::cultivation_home {

using Json = nlohmann::json;

// The places of the home, in drawing order; where two hit areas overlap the later one takes
// the press.
struct Location {
  std::string_view id;
  std::string_view name;
  Vec2 plaque;  // top-left corner of its plaque
  Rect hit;     // the area that opens it, unless a tune file moves it
};
inline constexpr std::array<Location, 4> LOCATIONS = {{
    {"ancestral", "祠堂", {100, 360}, {100, 280, 460, 400}},
    {"backhill", "后山", {920, 380}, {560, 300, 440, 360}},
    {"gatehouse", "门房", {80, 880}, {80, 840, 420, 340}},
    {"mountain_gate", "山门", {920, 1120}, {480, 1000, 520, 420}},
}};
// The row of that id (the first row for an unknown id).
const Location& location_by_id(std::string_view id);

// The five calls to action, in the order they are considered.
inline constexpr std::string_view CTA_RECRUIT = "recruit";
inline constexpr std::string_view CTA_ARRANGE = "arrange";
inline constexpr std::string_view CTA_SCOUT = "scout";
inline constexpr std::string_view CTA_BATTLE = "battle";
inline constexpr std::string_view CTA_NEW_YEAR = "new_year";

inline constexpr std::string_view HOME_UI_DIR = "assets/ui/game/cultivation-home-ui/";

struct HomeState {
  std::string clan_name = "顾氏";
  int64_t year = 1;
  std::string season = "春";
  int64_t action_points = 3;
  int64_t action_points_max = 3;
  bool recruitment_candidates_available = true;
  int64_t gatehouse_seen_year = -1;
  int64_t mountain_gate_seen_decade = -1;
  int64_t decade_cleared = -1;
  int free_members = 0;  // members free to act

  // Place rules.
  bool _can_recruit() const;
  bool _should_highlight_gatehouse() const;
  bool _can_arrange_actions() const;
  bool _should_highlight_gate() const;
  // Whether the place of that id glows (祠堂 never does).
  bool glows(std::string_view location_id) const;

  // Decade clock: divisions truncate toward zero, so year 0 lies in decade 0, is no battle
  // year and has 10 years to its battle.
  int64_t _decade_index() const;
  int64_t _years_to_battle() const;
  bool _is_battle_year() const;
  bool _intel_pending() const;
  bool _is_decade_cleared() const;

  // "距决战 %d 年", "决战之年", or "" once the decade is cleared (the countdown is hidden then).
  std::string _countdown_text() const;
  bool countdown_visible() const { return !_is_decade_cleared(); }

  // One of the five CTA kinds: the first whose condition holds.
  std::string_view _cta_kind() const;
};

// The state of a save record. An empty record (no save, or a damaged one) keeps every default
// but the clan name, which becomes the founding draft's surname followed by 氏.
HomeState _load_from_save(const Json& record, std::string_view draft_surname);

// Free to act, by the rule every screen of the clan shares.
bool _member_can_act(const Json& person);

// The call to action's caption and icon (empty: none).
std::string _cta_caption(std::string_view kind);
std::string _cta_icon_path(std::string_view kind);

// The season and the landscape of the points left (clamped to 0..3).
std::string _season_for_points(int64_t points);
std::string _scene_path_for_points(int64_t points);

}  // namespace kh::cultivation_home
