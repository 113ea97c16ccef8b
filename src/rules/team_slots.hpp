#pragma once
// The decade battle team: the slots of `battle_team` in the save record, each naming one member
// by `person_id` and `gender` and carrying at most two skill ids. The team selection screen edits
// the team with these functions and the battle screen builds its fighters with the same ones, so
// both read a slot alike. Plain functions over records; nothing is saved here.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace kh {

using Json = nlohmann::json;

namespace team_slots {

inline constexpr int TEAM_CAP = 5;        // most slots in the battle team
inline constexpr int CARRIED_SKILLS = 2;  // most skills a fighter carries

// The battle team's slots in a save record (an empty list when there is none), and the team
// stored back as a record whose `slots` is a copy of the list given.
const Json& battle_team_slots(const Json& record);
void store_battle_team(Json& record, const Json& slots);

// The elements of `raw` as texts, in order, without the empty ones; an empty list when raw is
// not a list.
Json _string_ids(const Json& raw);

// A new slot for a person: its `person_id` as a whole number (0 when absent), its `gender`
// ("" when absent) and `_string_ids(skill_ids)`.
Json _make_slot(const Json& person, const Json& skill_ids);

// The living member of `members` that a slot names: the same id and gender, or with an empty
// gender the first living member of that id. The member record itself; null when none lives
// (or the slot is not a record).
Json* _member_from_slot(Json& members, const Json& slot);
const Json* _member_from_slot(const Json& members, const Json& slot);

// The catalogue ids of a person's own skills, in order, without the empty ones; an id the
// catalogue does not hold is kept as it stands.
Json _person_skill_ids(const Json& person);

// Whether a slot of the team has the person's id and a gender that is empty or the person's.
// False for an empty record.
bool _is_on_team(const Json& slots, const Json& person);

}  // namespace team_slots
}  // namespace kh
