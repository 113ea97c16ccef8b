/*
 * Builds, upgrades and reads the game's JSON record without state of its own; the functions work
 * on the Json they are given. make_new_save lays down a starting record, migrate clears the skills
 * and stored rival of an older one, and the readers go through tolerant helpers, so a partly
 * filled record yields defaults. Year and season are looked up in world before meta. Writers
 * change the record only in memory, and the caller saves it afterwards.
 */
#include "rules/save_record.hpp"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/json_read.hpp"
#include "rules/clan_people.hpp"
#include "rules/skill_catalog.hpp"

namespace kh::save_record {

namespace {

// The founding person as it enters the record: surname and battle count filled, starter skill
// given. Returns the id of its first skill ("" when it has none).
std::string prepare_founder(Json& person, const std::string& surname) {
  // Writing a key into a JSON value that is neither an object nor null throws, so an unusable
  // founder becomes an empty object first.
  if (!person.is_object()) person = Json::object();
  if (read_text(person, "surname").empty()) person["surname"] = surname;
  if (!has_key(person, "battles")) person["battles"] = 0;
  return SkillCatalog::apply_starter_skill(person);
}

// Every object in an array of team slots carries no skills any more.
void empty_carried_skills(Json& slots) {
  if (!slots.is_array()) return;
  for (Json& slot : slots) {
    if (slot.is_object()) slot["skill_ids"] = Json::array();
  }
}

const Json& world_or_meta(const Json& record) {
  // The choice falls on the whole object, not on single keys: with an empty world and a meta year
  // of 7, progress_year gives 1, not 7.
  return has_key(record, "world") ? value_at(record, "world") : value_at(record, "meta");
}

int64_t world_number(const Json& record, std::string_view key, int64_t fallback) {
  return read_int(read_object(record, "world"), key, fallback, -NUMBER_LIMIT, NUMBER_LIMIT);
}

}  // namespace

Json make_new_save(const std::string& surname, const std::string& emblem_id, const Json& founder,
                   int64_t year, std::string_view season) {
  Json person = founder;
  // Has to come before the copies below, so that founder and members both hold the surname, battle
  // count and starter skill. From then on they are two separate values, and a change to one does
  // not reach the other.
  const std::string starter = prepare_founder(person, surname);

  Json record = Json::object();
  record["schema_version"] = SCHEMA_VERSION;
  const std::string season_text(season);
  // The same start year and season go into world further down. Readers prefer that copy and
  // set_action_points updates only that copy, so the season here can fall behind.
  record["meta"] = {{"year", year}, {"season", season_text}};
  record["clan"] = {
      {"surname", surname}, {"clan_name", surname + std::string(CLAN_SUFFIX)}, {"emblem_id", emblem_id}};
  record["founder"] = person;
  record["members"] = Json::array({person});
  // One below the start year, so a game begun in year 1 stores 0 and the value differs from the
  // running year at the outset.
  record["recruitment"] = {{"year", year - 1}, {"selected", 0}, {"candidates", Json::array()}};
  record["world"] = {{"year", year},
                     {"season", season_text},
                     {"action_points", DEFAULT_ACTION_POINTS},
                     {"action_points_max", DEFAULT_ACTION_POINTS},
                     {"gatehouse_seen_year", -1},
                     {"mountain_gate_seen_decade", -1},
                     {"decade_cleared", -1},
                     {"used_enemy_ids", Json::array()}};
  record["enemy"] = Json::object();
  record["battle_team"] = {{"slots", Json::array()}};
  record["battle_presets"] = Json::array();
  record["skill_library"] = starter.empty() ? Json::array() : Json::array({starter});
  return record;
}

bool migrate(Json& data) {
  // Keeps the emptying below from running on a current record, where it would wipe skills gained
  // since; a newer version is left alone as well.
  if (!data.is_object() || read_int(data, "schema_version", 1) >= SCHEMA_VERSION) return false;

  Json& members = data.contains("members") ? data["members"] : (data["members"] = Json::array());
  if (members.is_array()) {
    for (Json& person : members) {
      if (person.is_object()) person["skills"] = Json::array();
    }
  }
  // The founder is a copy apart from the entry in members, so its skills are emptied separately.
  if (data.contains("founder") && data["founder"].is_object()) data["founder"]["skills"] = Json::array();
  data["skill_library"] = Json::array();

  Json& team = data.contains("battle_team") ? data["battle_team"] : (data["battle_team"] = Json::object());
  if (team.is_object()) {
    Json& slots = team.contains("slots") ? team["slots"] : (team["slots"] = Json::array());
    empty_carried_skills(slots);
  }
  Json& presets =
      data.contains("battle_presets") ? data["battle_presets"] : (data["battle_presets"] = Json::array());
  if (presets.is_array()) {
    for (Json& preset : presets) {
      // Unlike battle_team, a preset without slots is not given any.
      if (preset.is_object() && preset.contains("slots")) empty_carried_skills(preset["slots"]);
    }
  }
  data["enemy"] = Json::object();
  // From here a second call returns false at the top, so the emptying happens once per record.
  data["schema_version"] = SCHEMA_VERSION;
  return true;
}

int64_t progress_year(const Json& record) {
  return read_int(world_or_meta(record), "year", 1, -NUMBER_LIMIT, NUMBER_LIMIT);
}

std::string progress_season(const Json& record) {
  return read_text(world_or_meta(record), "season", std::string(FIRST_SEASON));
}

std::string season_of_points(int64_t points) {
  static constexpr std::string_view kSeasons[] = {"冬", "秋", "夏", "春"};
  // The table runs from no points to three, and the clamp keeps the index inside it: -2 gives 冬
  // and 5 gives 春.
  return std::string(kSeasons[std::clamp<int64_t>(points, 0, 3)]);
}

int64_t action_points(const Json& record) { return world_number(record, "action_points", DEFAULT_ACTION_POINTS); }
int64_t action_points_max(const Json& record) {
  return world_number(record, "action_points_max", DEFAULT_ACTION_POINTS);
}
int64_t gatehouse_seen_year(const Json& record) { return world_number(record, "gatehouse_seen_year", -1); }
int64_t mountain_gate_seen_decade(const Json& record) { return world_number(record, "mountain_gate_seen_decade", -1); }
int64_t decade_cleared(const Json& record) { return world_number(record, "decade_cleared", -1); }
int64_t settled_year(const Json& record) { return world_number(record, "settled_year", -999); }

void set_action_points(Json& record, int64_t points) {
  // Points and season word are written together so that they stay in step. Only the word is
  // clamped: 5 points are stored as 5, beside 春.
  Json& world = ensure_object(record, "world");
  world["action_points"] = points;
  world["season"] = season_of_points(points);
}
void set_gatehouse_seen_year(Json& record, int64_t year) { ensure_object(record, "world")["gatehouse_seen_year"] = year; }
void set_mountain_gate_seen_decade(Json& record, int64_t decade) {
  ensure_object(record, "world")["mountain_gate_seen_decade"] = decade;
}
void set_decade_cleared(Json& record, int64_t decade) { ensure_object(record, "world")["decade_cleared"] = decade; }

const Json& battle_presets(const Json& record) { return read_array(record, "battle_presets"); }
void set_battle_presets(Json& record, const Json& presets) {
  // The value is copied before it is stored, so a list obtained from battle_presets(record) can be
  // passed back in.
  record["battle_presets"] = presets.is_array() ? presets : Json::array();
}
std::string preset_name(const Json& preset) { return read_text(preset, "name"); }
const Json& preset_slots(const Json& preset) { return read_array(preset, "slots"); }
Json make_preset(const std::string& name, const Json& slots) { return {{"name", name}, {"slots", slots}}; }
const Json& slot_skill_ids(const Json& slot) { return read_array(slot, "skill_ids"); }
void set_slot_skill_ids(Json& slot, const Json& ids) { slot["skill_ids"] = ids; }

const Json& enemy(const Json& record) { return read_object(record, "enemy"); }
void set_enemy(Json& record, const Json& enemy) { record["enemy"] = enemy.is_object() ? enemy : Json::object(); }
std::string rival_clan_name(const Json& enemy) {
  const std::string name = read_text(enemy, "clan_name");
  return name.empty() ? std::string(DEFAULT_RIVAL_CLAN) : name;
}

std::string clan_surname(const Json& record) { return read_text(read_object(record, "clan"), "surname"); }

std::string clan_name(const Json& record) {
  const std::string name = read_text(read_object(record, "clan"), "clan_name");
  // With no surname stored either, the result is just 氏.
  return name.empty() ? clan_surname(record) + std::string(CLAN_SUFFIX) : name;
}

// Tells a stored empty name from none at all, which clan_name treats alike.
std::optional<std::string> stored_clan_name(const Json& record) {
  const Json& name = value_at(read_object(record, "clan"), "clan_name");
  if (!name.is_string()) return std::nullopt;
  return name.get<std::string>();
}

std::string shown_surname(const Json& record, std::string_view draft) {
  if (std::string stored = clan_surname(record); !stored.empty()) return stored;
  return std::string(draft.empty() ? DEFAULT_SURNAME : draft);
}

const Json& members(const Json& record) { return read_array(record, "members"); }
// Overload choice follows constness: called on a record that is not const, this one runs and may
// add the key even if the caller only reads.
Json& members(Json& record) { return ensure_array(record, "members"); }

Json make_person(int64_t person_id, const std::string& gender, const std::string& given_name, int64_t age,
                 const Json& stats, const Json& growth) {
  // Holds no surname or battles key: prepare_founder adds them for the founder, and for anyone
  // else own_surname gives none and battles gives 0.
  return {{"person_id", person_id}, {"gender", gender},     {"given_name", given_name},
          {"age", age},             {"stats", stats},       {"growth", growth},
          {"skills", Json::array()}, {"action", std::string(ACTION_FREE)}};
}

int64_t person_id(const Json& person) { return read_int(person, "person_id", 0); }
void set_person_id(Json& person, int64_t id) { person["person_id"] = id; }
std::string gender(const Json& person) { return read_text(person, "gender"); }
std::string given_name(const Json& person) { return read_text(person, "given_name"); }
std::optional<std::string> own_surname(const Json& person) {
  const Json& own = value_at(person, "surname");
  if (!own.is_string()) return std::nullopt;
  return own.get<std::string>();
}
int64_t age(const Json& person) { return read_int(person, "age", DEFAULT_AGE, -NUMBER_LIMIT, NUMBER_LIMIT); }
int64_t battles(const Json& person) {
  // A stored battles of 0 still wins over a fight_count of 5, which counts only as the fallback.
  return read_int(person, "battles", read_int(person, "fight_count", 0));
}
bool is_followed(const Json& person) { return read_bool(person, "followed", false); }
void set_followed(Json& person, bool followed) { person["followed"] = followed; }
bool is_deceased(const Json& person) { return read_bool(person, "deceased", false); }
const Json& stats(const Json& person) { return read_object(person, "stats"); }
const Json& growth(const Json& person) { return read_object(person, "growth"); }
const Json& skills(const Json& person) { return read_array(person, "skills"); }
const Json& action(const Json& person) { return value_at(person, "action"); }
void set_action(Json& person, const Json& action_record) { person["action"] = action_record; }

const Json& biography(const Json& person) {
  const Json& entries = value_at(person, "biography");
  // An empty biography list is still a list, so it hides life.
  return entries.is_array() ? entries : read_array(person, "life");
}

bool _can_act(const Json& person) {
  if (!ClanPeople::is_living(person)) return false;
  const Json& doing = action(person);
  const auto free_word = [](const std::string& word) { return word.empty() || word == ACTION_FREE; };
  // Both forms occur: make_person stores plain text, make_action builds a record.
  if (doing.is_object()) {
    const std::string type = read_text(doing, "type");
    return free_word(type) || type == "idle";
  }
  // Any other value counts by its text form: a plain "idle" is busy, a number is busy.
  return doing.is_null() || (doing.is_string() && free_word(doing.get<std::string>()));
}

std::string portrait_sheet_path(const Json& person) {
  // The clamp leaves at most a sign and nine digits, which fit the buffer and an int. Id 7 becomes
  // 007 and 1234 stays 1234; a missing id counts as 1 here, though person_id gives 0.
  char id[16];
  std::snprintf(id, sizeof id, "%03d", static_cast<int>(read_int(person, "person_id", 1, -NUMBER_LIMIT, NUMBER_LIMIT)));
  return "assets/ui/public/people/" + std::string(id) + "-" + read_text(person, "gender", "male") + ".png";
}

std::string action_type(const Json& action, std::string_view absent) {
  // The fallback is for a missing key alone; a type that is present but not text gives an empty
  // string.
  return has_key(action, "type") ? read_text(action, "type") : std::string(absent);
}

int64_t action_years_left(const Json& action) { return read_int(action, "years_left", 0); }

Json make_action(const std::string& type, int64_t years_left) { return {{"type", type}, {"years_left", years_left}}; }
// Expects a record such as make_action returns; writing a key into a plain text action throws.
void set_action_stat(Json& action, std::string_view stat) { action["stat"] = std::string(stat); }
void set_action_skill_id(Json& action, const std::string& skill_id) { action["skill_id"] = skill_id; }

}  // namespace kh::save_record
