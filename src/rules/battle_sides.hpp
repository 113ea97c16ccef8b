#pragma once
// The two sides of the decade battle, built from the save record as the battle engine takes
// them: the clan's battle team (living slot members first, in slot order, then other living
// members in save order, at most five) and the decade's rival team. Plain functions over
// records, the one way a fighter is built: the battle screen builds its sides (and the clan's
// side again for the victory record) with them, and the balance tool its teams, so all of them
// see the same fighters.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "rules/save_record.hpp"

namespace kh {

using Json = nlohmann::json;

namespace battle_sides {

inline constexpr int SIDE_SIZE = 5;
inline constexpr std::string_view PLAYER_SURNAME = save_record::DEFAULT_SURNAME;
inline constexpr std::string_view ENEMY_SURNAME = "沈";

// One fighter from a person: the given skill ids (the person's own when there are none),
// resolved through the catalogue, the first two carried; the side's surname completes a name
// that has none.
Json _fighter_from_person(const Json& person, const Json& skill_ids, std::string_view side_surname);

// The clan's side: `slots` of the battle team over `members` (the save record's own list).
Json _player_fighters(const Json& slots, const Json& members, std::string_view surname);

// The rival's side: its first five member records, without a living check.
Json _enemy_fighters(const Json& enemy);

}  // namespace battle_sides
}  // namespace kh
