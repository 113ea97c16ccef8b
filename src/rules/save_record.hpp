#pragma once
// The save record: the whole state of one game, a JSON object with the keys schema_version,
// meta, clan, founder, members, recruitment, world, enemy, battle_team, battle_presets and
// skill_library. Any key may be missing; the readers below give each key's default, take
// counts, years, ages, ids and points as their integer part, and never throw.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kh {

using Json = nlohmann::json;

namespace save_record {

inline constexpr int SCHEMA_VERSION = 2;
inline constexpr int DEFAULT_ACTION_POINTS = 3;
inline constexpr int DEFAULT_AGE = 16;
inline constexpr std::string_view FIRST_SEASON = "春";
inline constexpr std::string_view CLAN_SUFFIX = "氏";
inline constexpr std::string_view ACTION_FREE = "可行动";
inline constexpr std::string_view ACTION_DIED = "寿终";

// A new game's record. The founder is deep-copied twice (into `founder` and as the one
// member); the caller's record is never changed.
Json make_new_save(const std::string& surname, const std::string& emblem_id, const Json& founder,
                   int64_t year = 1, std::string_view season = FIRST_SEASON);

// Brings a record below schema 2 (a missing version counts as 1) to schema 2 in place: every
// member's and the founder's skills, the library, every slot's carried skills and the stored
// rival are emptied. True when it changed the record.
bool migrate(Json& data);

// The running year and season: world's when the record has `world`, else meta's, else 1 / 春.
int64_t progress_year(const Json& record);
std::string progress_season(const Json& record);

// Season of the action points left: 3 春, 2 夏, 1 秋, 0 冬 (points clamped to 0..3).
std::string season_of_points(int64_t points);

// `world` keys with their defaults.
int64_t action_points(const Json& record);      // 3
int64_t action_points_max(const Json& record);  // 3
int64_t gatehouse_seen_year(const Json& record);        // -1
int64_t mountain_gate_seen_decade(const Json& record);  // -1
int64_t decade_cleared(const Json& record);             // -1
int64_t settled_year(const Json& record);               // -999

// `clan` keys: the surname ("" for the rules) and the clan name (surname + 氏 when empty).
std::string clan_surname(const Json& record);
std::string clan_name(const Json& record);

// Person keys with their defaults.
int64_t person_id(const Json& person);  // 0
std::string gender(const Json& person);  // ""
int64_t age(const Json& person);        // 16
int64_t battles(const Json& person);    // battles, else the older fight_count, else 0
bool is_followed(const Json& person);
bool is_deceased(const Json& person);
// The biography entries, else the older `life`, else an empty array.
const Json& biography(const Json& person);

}  // namespace save_record
}  // namespace kh
