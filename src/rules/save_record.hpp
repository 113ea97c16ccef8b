#pragma once
// The save record: the whole state of one game, a JSON object with the keys schema_version,
// meta, clan, founder, members, recruitment, world, enemy, battle_team, battle_presets and
// skill_library. Any key may be missing; the readers below give each key's default, take
// counts, years, ages, ids and points as their integer part, and never throw. The door below
// is how screens and the kit reach it.
#include <cstdint>
#include <optional>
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
// The clan's surname before one is chosen, and the rival's name when its record holds none.
inline constexpr std::string_view DEFAULT_SURNAME = "顾";
inline constexpr std::string_view DEFAULT_RIVAL_CLAN = "沈氏";

// A new game's record. The founder is deep-copied twice (into `founder` and as the one
// member); the caller's record is never changed.
Json make_new_save(const std::string& surname, const std::string& emblem_id, const Json& founder,
                   int64_t year = 1, std::string_view season = FIRST_SEASON);

// Brings a record below schema 2 (a missing version counts as 1) to schema 2 in place: every
// member's and the founder's skills, the library, every slot's carried skills and the stored
// rival are emptied. True when it changed the record.
bool migrate(Json& data);

// ---- The door to the save record ----
// Screens and the kit read and write the world, clan and person fields through these
// functions only, so each key and its default is spelt out once, here. Readers never throw
// and give the default for a missing key or a value of the wrong type. Writers change the
// record in place (making `world` or `members` when absent) and never save: the caller calls
// SaveManager::save_game at once.
//
//   const Json& data = save->current();
//   int64_t year = save_record::progress_year(data);
//   save_record::set_action_points(save->current(), points - 1);  // and its season
//   save->save_game();

// Stored counts, years and points are clamped into ±NUMBER_LIMIT, so sums a screen makes of
// them (a year plus the years of an action, a point less) stay finite in an edited save.
inline constexpr int64_t NUMBER_LIMIT = 999'999'999;

// The running year: `year` of `world` when the record has `world`, else of `meta`, else 1;
// clamped into ±NUMBER_LIMIT. This is the one reader of the year.
int64_t progress_year(const Json& record);
// The stored season word: `season` of `world` when the record has `world`, else of `meta`,
// else 春.
std::string progress_season(const Json& record);

// Season of the action points left: 3 春, 2 夏, 1 秋, 0 冬 (points clamped to 0..3).
std::string season_of_points(int64_t points);

// `world` fields with their defaults (numbers clamped into ±NUMBER_LIMIT).
int64_t action_points(const Json& record);      // 3
int64_t action_points_max(const Json& record);  // 3
int64_t gatehouse_seen_year(const Json& record);        // -1
int64_t mountain_gate_seen_decade(const Json& record);  // -1
int64_t decade_cleared(const Json& record);             // -1
int64_t settled_year(const Json& record);               // -999

// Stores the points left in `action_points` and their season word in `season`.
void set_action_points(Json& record, int64_t points);
void set_gatehouse_seen_year(Json& record, int64_t year);
void set_mountain_gate_seen_decade(Json& record, int64_t decade);
void set_decade_cleared(Json& record, int64_t decade);

// `clan` fields: the surname ("" when none is stored) and the clan name (`clan_name`, else
// the surname followed by 氏).
std::string clan_surname(const Json& record);
std::string clan_name(const Json& record);
// `clan_name` of `clan` as it is stored: none when absent or not text.
std::optional<std::string> stored_clan_name(const Json& record);
// The surname a screen writes before the given names: the stored surname, else the founding
// draft's when one is given, else 顾.
std::string shown_surname(const Json& record, std::string_view draft = {});

// `members`: the stored list (an empty array when missing or not a list), and the same for
// changing, made when missing.
const Json& members(const Json& record);
Json& members(Json& record);

// `battle_presets`: the stored list (an empty array when missing or not a list), replaced whole.
const Json& battle_presets(const Json& record);
void set_battle_presets(Json& record, const Json& presets);
// A preset of that list: its `name` ("" when none) and its team `slots` (an empty array when
// missing or not a list); and a new preset of a name and slots.
std::string preset_name(const Json& preset);
const Json& preset_slots(const Json& preset);
Json make_preset(const std::string& name, const Json& slots);
// A team slot's carried skills, `skill_ids` (an empty array when missing or not a list), and
// their writer.
const Json& slot_skill_ids(const Json& slot);
void set_slot_skill_ids(Json& slot, const Json& ids);
// `enemy`: the decade's rival team (an empty record when missing), replaced whole. Its fighters
// are its `members`, read with members() as the clan's are.
const Json& enemy(const Json& record);
void set_enemy(Json& record, const Json& enemy);
// The rival team's `clan_name`, 沈氏 when absent or empty.
std::string rival_clan_name(const Json& enemy);

// A new person as the founding draws it: free to act, knowing no skill.
Json make_person(int64_t person_id, const std::string& gender, const std::string& given_name, int64_t age,
                 const Json& stats, const Json& growth);

// Person fields with their defaults.
int64_t person_id(const Json& person);  // 0
void set_person_id(Json& person, int64_t id);
std::string gender(const Json& person);  // ""
std::string given_name(const Json& person);  // ""
// The person's own `surname` when the record holds one as text (even empty); none otherwise,
// and the clan's surname stands in.
std::optional<std::string> own_surname(const Json& person);
int64_t age(const Json& person);        // 16
int64_t battles(const Json& person);    // battles, else the older fight_count, else 0
bool is_followed(const Json& person);   // false
void set_followed(Json& person, bool followed);
bool is_deceased(const Json& person);
const Json& stats(const Json& person);   // the four-stat map, or an empty record
const Json& growth(const Json& person);  // the yearly growth map, or an empty record
const Json& skills(const Json& person);  // the known skills, or an empty array
const Json& action(const Json& person);  // what the person is doing: text, record, or null
void set_action(Json& person, const Json& action_record);
// The biography entries when they are a list, else the older `life`, else an empty array.
const Json& biography(const Json& person);
// Of an action record: its `type` (the fallback when the key is absent) and `years_left` (0).
std::string action_type(const Json& action, std::string_view absent = ACTION_FREE);
int64_t action_years_left(const Json& action);
// A new action record of a type and its years; a cultivation names its stat, a study its skill.
Json make_action(const std::string& type, int64_t years_left);
void set_action_stat(Json& action, std::string_view stat);
void set_action_skill_id(Json& action, const std::string& skill_id);

// Free to act: living (ClanPeople::is_living) and `action` (missing counts as "") either an
// action record whose `type` (missing: "") is "", "idle" or 可行动, or any other value whose
// text form is "" or 可行动. A running action and 寿终 are busy; the plain text "idle" is busy,
// a number is busy. The clan home, the ancestral hall and the action screen share this rule.
bool _can_act(const Json& person);

// The person's portrait sheet, "assets/ui/public/people/%03d-%s.png" of `person_id` (1 when
// absent) and `gender` ("male" when absent) as they are stored. A gender that would lead the
// path out of the resource folder is refused by the texture loader, so such a person shows
// no picture.
std::string portrait_sheet_path(const Json& person);

}  // namespace save_record
}  // namespace kh
