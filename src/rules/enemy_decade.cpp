/*
 * Settles which rival team a save faces in its current decade and turns a winning team into a
 * harvest file. ensure judges the stored `enemy`; when it no longer fits, a team comes from the
 * index entries of the decade's battle year, or from ROSTER when the index or the team file yields
 * nothing. The team carries its challenge year, decade and balance revision, the fields the next
 * ensure compares, so it stays for the decade. Its id goes into `world.used_enemy_ids`, which
 * later draws read. record_victory leaves the record as it is and hands a payload to the save
 * service.
 */
#include "rules/enemy_decade.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/clock.hpp"
#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/rng.hpp"
#include "core/string_hash.hpp"
#include "core/utf8.hpp"
#include "rules/decade_clock.hpp"
#include "rules/save_manager.hpp"
#include "rules/save_record.hpp"
#include "rules/skill_catalog.hpp"
#include "rules/stat_four_row.hpp"

namespace kh {

namespace {
// Years come from a file the player may edit.
constexpr int64_t kYearLimit = 1'000'000'000;
constexpr int kSkillsPerFighter = 2;
constexpr size_t kFileNameMax = 255;  // bytes, on the file systems a save folder lives on

// The first holder with a numeric year wins, `world` before `meta`; a year stored as text is
// passed over. Without any, the save counts as being in year 1.
int64_t current_year(const Json& data) {
  for (const char* holder : {"world", "meta"}) {
    const Json& year = value_at(read_object(data, holder), "year");
    if (year.is_number()) return to_int(year, 1, -kYearLimit, kYearLimit);
  }
  return 1;
}

// A value as text: a text as it is, anything else in its compact JSON form.
std::string text_form(const Json& value) {
  return value.is_string() ? value.get<std::string>() : dump_compact(value);
}

// A copy in which every whole-valued real is a whole number, so 3 and 3.0 write the same.
Json whole_numbers_whole(const Json& value) {
  // Arrays and objects are rebuilt element by element, so a real nested at any depth is reached.
  if (value.is_structured()) {
    Json out = value;
    for (auto& item : out) item = whole_numbers_whole(item);
    return out;
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    // Below 9.0e15 a double holds each whole number exactly, so the cast loses nothing: 3.0
    // becomes 3, while 2.5 and infinities stay as they are.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
      return static_cast<int64_t>(d);
  }
  return value;
}

// Overwrites whatever the team file says in these three fields. ensure compares them with the
// current decade and revision, so a team left with an older revision would be loaded again at the
// next call.
Json stamped(Json team, int64_t challenge, int64_t decade) {
  team["challenge_year"] = challenge;
  team["decade"] = decade;
  team["balance_revision"] = EnemyDecade::SEED_BALANCE_REVISION;
  return team;
}

// Member skills as stored references {id}, each element resolved through the catalogue.
Json resolved_skill_refs(const Json& skills) {
  Json refs = Json::array();
  for (const Json& item : skills) {
    std::string id = SkillCatalog::skill_id(item);
    // An element the catalogue resolves to no id is dropped, so a member may end up with fewer
    // skills than its file lists.
    if (!id.empty()) refs.push_back(Json{{"id", id}});
  }
  return refs;
}

// A fighter as a member of a harvested team: its first two skill ids, no more.
Json harvest_member(const Json& fighter, const std::string& surname) {
  Json skills = Json::array();
  for (const Json& item : read_array(fighter, "skills")) {
    // A skill may be stored as a record with an id or as the bare id.
    std::string id = item.is_object() ? read_text(item, "id") : text_form(item);
    if (id.empty()) continue;
    skills.push_back(Json{{"id", id}});
    // Counted after blank ids are skipped, so a blank uses up no place: "", "heart_erosion",
    // "heart_magic_bolt" yields the last two.
    if (std::ssize(skills) == kSkillsPerFighter) break;
  }
  const Json& stats = value_at(fighter, "stats");
  return Json{{"person_id", save_record::person_id(fighter)},
              {"gender", read_text(fighter, "gender", "male")},
              {"surname", read_text(fighter, "surname", surname)},
              {"given_name", read_text(fighter, "given_name")},
              {"age", save_record::age(fighter)},
              {"stats", stats.is_object() ? stats : Json::object()},
              {"skills", std::move(skills)},
              {"followed", false}};
}
}  // namespace

// Five rows, matching TEAM_SIZE: the team built from them has to pass the member count in ensure,
// or it would be replaced at each call.
const std::array<EnemyDecade::RosterRow, 5> EnemyDecade::ROSTER = {{
    {41, "male", "砚", 29, {14, 11, 13, 10}, {"force_basic_slash", "force_find_opening"}},
    {42, "female", "策", 33, {10, 16, 12, 11},
     {"tech_borrow_strength", "tech_debuff_physical_resistance"}},
    {43, "male", "磐", 46, {12, 10, 16, 9},
     {"body_mountain_shake", "body_passive_physical_resistance"}},
    {44, "male", "烈", 27, {16, 12, 12, 8}, {"force_take_opening", "force_break_formation"}},
    {45, "female", "玄", 38, {8, 11, 11, 15}, {"heart_magic_bolt", "heart_erosion"}},
}};

Json& EnemyDecade::ensure(Json& data) {
  // An empty record is handed back untouched, so the defaults below cannot turn it into something
  // that looks like a save.
  if (!data.is_object() || data.empty()) return data;
  const int64_t year = current_year(data);
  const int64_t decade = decade_clock::decade_index(year);
  const int64_t challenge = decade_clock::challenge_year(year);

  // `enemy` refers into `data`, and the redraw below replaces that very entry. What is needed from
  // it is therefore copied into locals first.
  const Json& enemy = read_object(data, "enemy");
  const std::string id = read_text(enemy, "id");
  const std::string source = read_text(enemy, "source", "seed");
  const int64_t stored_challenge = read_int(enemy, "challenge_year", -1);
  const int64_t stored_decade = read_int(enemy, "decade", -1);
  // Harvested teams carry the player source and a "win-" id, as record_victory writes them. Either
  // mark is enough to have a stored one replaced.
  const bool player_reference = source == "player" || id.rfind("win-", 0) == 0;
  // A missing source reads as "seed" and a missing revision as 0, so a record without any enemy
  // counts as stale too.
  const bool stale_seed =
      source == "seed" && read_int(enemy, "balance_revision", 0) < SEED_BALANCE_REVISION;
  // The stored decade is consulted just when no challenge year is stored. In year 17 the decade is
  // 1 and the challenge year 20: a rival stored with 10 is redrawn, one with 20 stays, and one
  // without a challenge year stays if its decade is 1.
  const bool redraw = std::ssize(read_array(enemy, "members")) != TEAM_SIZE || player_reference ||
                      stale_seed || (stored_challenge >= 0 && stored_challenge != challenge) ||
                      (stored_challenge < 0 && stored_decade != decade);

  if (redraw) {
    Json rival = stale_seed ? _refresh_seed_entry(challenge, decade, id)
                            : _pick_team(data, challenge, decade);
    // Read before the move empties `rival`. For a pool team this id comes from the team file,
    // while the draw and the refresh compare it with the ids in the index, so a team file and its
    // index entry must carry the same id.
    std::string rival_id = read_text(rival, "id");
    data["enemy"] = std::move(rival);
    _remember_used(data, rival_id);
  }
  // Added just when the key is absent; a value already there is kept whatever its type.
  if (!data.contains("battle_presets")) data["battle_presets"] = Json::array();
  if (!data.contains("battle_team")) data["battle_team"] = Json{{"slots", Json::array()}};
  return data;
}

// A seed rival loaded under an older balance is read again from its file, under its own id;
// failing that, the decade's first rival is drawn as for a new game.
Json EnemyDecade::_refresh_seed_entry(int64_t challenge, int64_t decade, const std::string& id) {
  for (const Json& entry : _pool_entries(challenge)) {
    if (read_text(entry, "id") != id) continue;
    if (std::optional<Json> team = _load_entry(challenge, entry))
      return stamped(std::move(*team), challenge, decade);
    // The entry was found but its file could not be used, so the search ends and the draw below
    // takes over.
    break;
  }
  // The empty record brings no used ids, so the whole pool of this challenge year is open to the
  // draw.
  return _pick_team(Json::object(), challenge, decade);
}

Json EnemyDecade::_pick_team(const Json& data, int64_t challenge, int64_t decade) {
  Json pool = _pool_entries(challenge);
  // Covers a missing or damaged index as well as a challenge year without entries.
  if (pool.empty()) return _legacy_shen(decade);

  std::vector<std::string> used;
  for (const Json& item : read_array(read_object(data, "world"), "used_enemy_ids"))
    used.push_back(text_form(item));
  // Pointers into `pool`, which must stay unchanged until the pick has been loaded.
  std::vector<const Json*> fresh;
  for (const Json& entry : pool)
    if (std::find(used.begin(), used.end(), read_text(entry, "id")) == used.end())
      fresh.push_back(&entry);
  // Once each rival of this pool has been met, all of them are open again. `fresh` is thus not
  // empty when the index below is drawn.
  if (fresh.empty())
    for (const Json& entry : pool) fresh.push_back(&entry);

  // Seeded from the save's own text, not from a running generator, so the same surname, challenge
  // year, `meta` and choice of fresh entries give the same rival again.
  SeededRng rng(static_cast<uint64_t>(hash_seed(draw_seed_text(data, challenge))));
  const Json& pick = *fresh[static_cast<size_t>(rng.range(0, std::ssize(fresh) - 1))];
  std::optional<Json> team = _load_entry(challenge, pick);
  // No second entry is tried. The built-in team takes the decade, and ensure then remembers that
  // team's id, not the id of the entry that failed.
  if (!team) return _legacy_shen(decade);
  return stamped(std::move(*team), challenge, decade);
}

// With surname 李, challenge year 20 and a `meta` holding just year 17.0, the text is
// 李20{"year":17}. Changing this form changes which rival existing saves draw.
std::string EnemyDecade::draw_seed_text(const Json& data, int64_t challenge) {
  return save_record::clan_surname(data) + std::to_string(challenge) +
         dump_compact(whole_numbers_whole(read_object(data, "meta")));
}

// Gives an object in every case, an empty one on failure, so callers need no check of their own.
// The file is read afresh at each call.
Json EnemyDecade::_load_index() {
  std::optional<std::string> path = paths::resource_path(INDEX_PATH);
  if (!path) return Json::object();
  std::optional<std::string> text = read_file(*path);
  Json index = text ? parse_json(*text) : Json();
  if (index.is_object()) return index;
  // Every decade then meets the built-in rival: say once which file is at fault (one draw may
  // read the index twice).
  static std::string reported;
  // Missing and damaged are told apart by whether any text was read. The same path is not logged
  // twice in a row.
  if (reported != *path) log::error(std::string(text ? "EnemyDecade: 对手索引损坏 " : "EnemyDecade: 对手索引缺失 ") + *path);
  reported = *path;
  return Json::object();
}

Json EnemyDecade::_pool_entries(int64_t challenge) {
  // Kept in a named local because the loop below walks a list that lives inside it.
  Json index = _load_index();
  Json pool = Json::array();
  // The index files its entries under the challenge year as text: "20" for years 11 to 20.
  for (const Json& entry : read_array(read_object(index, "entries"), std::to_string(challenge))) {
    if (!entry.is_object()) continue;
    Json tagged = entry;
    tagged["kind"] = "seed";
    pool.push_back(std::move(tagged));
  }
  return pool;
}

std::optional<Json> EnemyDecade::_load_entry(int64_t challenge, const Json& entry) {
  // An entry's own path wins. Otherwise the place is built from the challenge year and file name:
  // 20 and "a.json" give data/enemy/20/a.json.
  std::string relative = read_text(entry, "path");
  if (relative.empty())
    relative = std::string(POOL_ROOT) + "/" + std::to_string(challenge) + "/" +
               read_text(entry, "file");
  // Team files come from the index, which names them inside the resource folder only.
  std::optional<std::string> path = paths::resource_path(relative);
  if (!path) {
    log::warning("EnemyDecade: 队伍文件路径不在资源目录内 " + relative);
    return std::nullopt;
  }
  std::optional<std::string> text = read_file(*path);
  if (!text) {
    log::error("EnemyDecade: 队伍文件缺失 " + *path);
    return std::nullopt;
  }
  Json team = parse_json(*text);
  // Exactly five members are required, since ensure would reject any other number at its next
  // call.
  if (!team.is_object() || std::ssize(read_array(team, "members")) != TEAM_SIZE) {
    log::error("EnemyDecade: 队伍文件损坏 " + *path);
    return std::nullopt;
  }
  // Members that are no records, and skills that are no list, stay as the file has them.
  for (Json& member : team["members"])
    if (member.is_object() && member.contains("skills") && member["skills"].is_array())
      member["skills"] = resolved_skill_refs(member["skills"]);
  return team;
}

// Needs no file, so it is the last resort of the draw. It sets the same three fields as stamped:
// decade 1 gives challenge year 20, as the decade clock does.
Json EnemyDecade::_legacy_shen(int64_t decade) {
  Json members = Json::array();
  for (const RosterRow& row : ROSTER) {
    Json stats = Json::object();
    // Pairs by position, so the numbers in ROSTER must keep the order of StatFourRow::NAMES.
    for (size_t i = 0; i < 4; ++i) stats[std::string(StatFourRow::NAMES[i])] = row.stats[i];
    Json skills = Json::array();
    for (std::string_view id : row.skills) skills.push_back(Json{{"id", id}});
    members.push_back(Json{{"person_id", row.person_id},
                           {"gender", row.gender},
                           {"surname", SURNAME},
                           {"given_name", row.given_name},
                           {"age", row.age},
                           {"stats", std::move(stats)},
                           {"skills", std::move(skills)},
                           {"followed", false}});
  }
  return Json{{"id", "legacy-shen-d" + std::to_string(decade)},
              {"challenge_year", (decade + 1) * 10},
              {"decade", decade},
              {"tier", "b"},
              {"source", "seed"},
              {"balance_revision", SEED_BALANCE_REVISION},
              {"surname", SURNAME},
              {"clan_name", std::string(SURNAME) + "氏"},
              {"slug", "shen"},
              {"members", std::move(members)}};
}

void EnemyDecade::_remember_used(Json& data, const std::string& id) {
  if (id.empty()) return;
  Json& used = ensure_array(ensure_object(data, "world"), "used_enemy_ids");
  // Compared as text, so an id stored as the number 7 matches "7" and is not added again.
  for (const Json& item : used)
    if (text_form(item) == id) return;
  used.push_back(id);
}

void EnemyDecade::record_victory(const Json& data, const Json& fighters, SaveManager* saves) {
  if (!data.is_object() || data.empty() || !fighters.is_array() || fighters.empty()) return;
  const int64_t year = current_year(data);
  const Json& enemy = read_object(data, "enemy");
  // The rival's own challenge year comes first; the calendar serves just when none is stored.
  const int64_t challenge = read_int(enemy, "challenge_year", decade_clock::challenge_year(year));
  std::string beaten = read_text(enemy, "id");
  // A rival without an id still needs a name for the payload and the file: in year 17 it becomes
  // "legacy-d1".
  if (beaten.empty()) beaten = "legacy-d" + std::to_string(decade_clock::decade_index(year));
  const std::string surname = save_record::clan_surname(data);
  const std::string slug = _ascii_slug(surname);
  const std::string date = wall_clock::local_date(wall_clock::now());

  Json members = Json::array();
  for (const Json& fighter : fighters) {
    if (!fighter.is_object()) continue;
    members.push_back(harvest_member(fighter, surname));
    if (std::ssize(members) == TEAM_SIZE) break;
  }
  // Entries that are no records were skipped above and do not count towards the five.
  if (std::ssize(members) < TEAM_SIZE || !saves) return;

  std::string clan_name = read_text(read_object(data, "clan"), "clan_name");
  if (clan_name.empty()) clan_name = surname + "氏";
  // The "win-" prefix and the player source are the marks by which ensure recognises a harvested
  // team, so they must change together with its test.
  Json payload = {{"id", "win-" + date + "-" + slug + "-" + beaten},
                  {"challenge_year", challenge},
                  {"decade", decade_clock::decade_index(year)},
                  {"source", "player"},
                  {"generated_at", date},
                  {"beat_team_id", beaten},
                  {"surname", surname},
                  {"clan_name", clan_name},
                  {"slug", slug},
                  {"members", std::move(members)}};
  saves->write_harvest(challenge, harvest_file_name(date, beaten, slug), payload);
}

std::string EnemyDecade::harvest_file_name(std::string_view date, std::string_view beaten_id,
                                           std::string_view slug) {
  // Each character outside the plain set becomes one underscore, and so does a dot that follows a
  // dot: "../x" turns into ".__x".
  auto safe = [](std::string_view text) {
    std::string out;
    for (char32_t c : utf8::View(text)) {
      bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || (c == '.' && (out.empty() || out.back() != '.'));
      out.push_back(plain ? static_cast<char>(c) : '_');
    }
    return out;
  };
  const std::string head = safe(date) + "_beat-", tail = ".json";
  std::string id = safe(beaten_id), slug_part = safe(slug);
  // Both parts are plain ASCII by now, so any byte is a place to cut.
  const size_t room = kFileNameMax - atomic_temp_path("").size() - head.size() - tail.size() - 1;
  // The slug is fitted first and the id gets what remains. As the slug is now no longer than
  // `room`, the subtraction below cannot wrap: room 229 and a slug of 9 leave 220 for the id.
  slug_part.resize(std::min(slug_part.size(), room));
  id.resize(std::min(id.size(), room - slug_part.size()));
  return head + id + "_" + slug_part + tail;
}

// Keeps ASCII letters, lowered, and digits: "Li Na" gives "lina".
std::string EnemyDecade::_ascii_slug(std::string_view text) {
  std::string slug;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') slug.push_back(static_cast<char>(c - 'A' + 'a'));
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) slug.push_back(c);
  }
  if (!slug.empty()) return slug;
  // A surname such as 沈 leaves no character behind, so a number from its hash stands in and the
  // slug is not empty.
  return "clan" + std::to_string(std::abs(static_cast<int64_t>(string_hash(text))));
}

}  // namespace kh
