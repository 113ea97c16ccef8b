/*
 * Carries the game's one record between memory and the slot file, and writes harvest files beside
 * it. Both forms of save_game pass through stamp_and_write, which makes the folder, checks and
 * stamps the record, copies a damaged slot aside and only then replaces the file. A failed write
 * leaves a mark, record_unwritten_ or an entry in held_harvests_, that write_held and the plain
 * save_game retry. slot_safe_to_replace_ links a failed load to the next save, and
 * last_system_error_ has to be set before tell passes it on.
 */
#include "rules/save_manager.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/clock.hpp"
#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"

namespace kh {

namespace {

constexpr std::string_view kJsonSuffix = ".json";
constexpr size_t kHarvestTeamSize = 5;

// Makes a folder with its parents; on failure `why` says what went wrong and `code` is the
// system's error number.
bool make_folder(const std::string& dir, std::string& why, int& code) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The folder's presence decides, not the result of create_directories, which is also false when
  // the folder was there already. ENOTDIR covers the case where no error was reported and still no
  // folder stands there.
  if (dir_exists(dir)) return true;
  code = ec ? ec.value() : ENOTDIR;
  why = ec ? ec.message() : "not a folder";
  return false;
}

bool holds_json_object(const std::string& path) {
  const auto text = read_file(path);
  return text && parse_json(*text).is_object();
}

// A harvest file name must name a file inside its folder and nothing else.
bool is_plain_file_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char ch) {
    // Plain char may be signed, and then the bytes of non-ASCII UTF-8 names would be negative and
    // be taken for control characters by c < 0x20.
    const auto c = static_cast<unsigned char>(ch);
    return c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f;
  });
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// "slot0.damaged-20250101-120000.json" beside the slot, never one that exists already.
std::string damaged_copy_path(const std::string& slot) {
  std::string stem = file_name(slot);
  if (ends_with(stem, kJsonSuffix)) stem.resize(stem.size() - kJsonSuffix.size());
  const std::string base = join_path(parent_dir(slot), stem + ".damaged-" +
                                                       wall_clock::utc_file_stamp(wall_clock::now()));
  std::string path = base + std::string(kJsonSuffix);
  for (int n = 2; std::filesystem::exists(path); ++n) path = base + "-" + std::to_string(n) + std::string(kJsonSuffix);
  return path;
}

}  // namespace

// A failure here is only logged, as stamp_and_write calls ensure_dir again at each save.
// slot_safe_to_replace_ starts false, so a save made before any load still inspects the slot
// first.
SaveManager::SaveManager() : current_(std::make_unique<Json>(Json::object())) { ensure_dir(); }

SaveManager::~SaveManager() = default;

Json& SaveManager::current() { return *current_; }
const Json& SaveManager::current() const { return *current_; }

std::string SaveManager::save_dir() { return join_path(paths::user_data_dir(), SAVE_DIR_NAME); }

bool SaveManager::ensure_dir() {
  const std::string dir = save_dir();
  std::string why;
  if (make_folder(dir, why, last_system_error_)) return true;
  log::error("SaveManager: 无法创建存档目录 " + dir + " (" + why + ")");
  return false;
}

std::string SaveManager::slot_path() const { return join_path(save_dir(), SLOT_NAME); }

bool SaveManager::has_save() const {
  if (debug_has_save_override_ == 0 || debug_has_save_override_ == 1) return debug_has_save_override_ == 1;
  return file_exists(slot_path());
}

void SaveManager::toggle_debug_has_save() {
  // The first press takes the disk's answer before flipping: with a slot present, -1 becomes 1 and
  // then 0.
  if (debug_has_save_override_ == -1) debug_has_save_override_ = file_exists(slot_path()) ? 1 : 0;
  debug_has_save_override_ = debug_has_save_override_ == 1 ? 0 : 1;
}

void SaveManager::clear_debug_override() { debug_has_save_override_ = -1; }

Json& SaveManager::load_game() {
  // Held harvest files alone do not stop a load; only an unwritten record does, since reading the
  // slot would overwrite newer progress.
  if (record_unwritten_ && write_held() != SaveError::ok) {
    log::warning("SaveManager: 进度未能写入存档，不读旧档，保留内存中的进度");
    return *current_;
  }
  const std::string path = slot_path();
  if (!file_exists(path)) {
    *current_ = Json::object();
    slot_safe_to_replace_ = true;
    return *current_;
  }
  const auto text = read_file(path);
  // An unreadable file becomes a discarded value, which is not an object, so it takes the same
  // path as broken JSON.
  Json parsed = text ? parse_json(*text) : Json(Json::value_t::discarded);
  if (!parsed.is_object()) {
    log::warning("SaveManager: 存档损坏 " + path);
    *current_ = Json::object();
    slot_safe_to_replace_ = false;
    return *current_;
  }
  *current_ = std::move(parsed);
  slot_safe_to_replace_ = true;
  // The result can be ignored: if this write fails, save_game sets record_unwritten_ and the
  // migrated record is held in memory.
  if (migrate_current_data(*current_)) save_game();
  return *current_;
}

bool SaveManager::migrate_current_data(Json& data) { return save_record::migrate(data); }

SaveError SaveManager::save_game() {
  // Harvest failures do not change the result, which speaks for the record alone;
  // write_held_harvests keeps and reports them itself.
  write_held_harvests();
  const SaveError error = stamp_and_write(*current_);
  // An empty record is no failed write, so it neither reaches the listener nor changes
  // record_unwritten_.
  if (error == SaveError::invalid_data) return error;
  record_unwritten_ = error != SaveError::ok;
  if (record_unwritten_) tell(error);
  return error;
}

SaveError SaveManager::save_game(Json&& data) {
  if (data.empty()) return save_game();
  const SaveError error = stamp_and_write(data);
  // Only a written record replaces current_. After a failure record_unwritten_ keeps its value
  // too, so an older record still waiting stays held.
  if (error == SaveError::ok) {
    *current_ = std::move(data);
    record_unwritten_ = false;
  }
  return error;
}

SaveError SaveManager::write_held() {
  if (record_unwritten_) return save_game();
  return write_held_harvests();
}

void SaveManager::set_failure_listener(std::function<void(const SaveFailure&)> listener) {
  on_failure_ = std::move(listener);
}

void SaveManager::tell(SaveError error) {
  if (on_failure_) on_failure_(SaveFailure{error, last_system_error_});
}

SaveError SaveManager::stamp_and_write(Json& payload) {
  if (!ensure_dir()) return SaveError::cannot_create_dir;
  // Must run before the stamps, which would give an empty record its first keys and let it pass as
  // something to save.
  if (!payload.is_object() || payload.empty()) return SaveError::invalid_data;
  // The version goes on whatever the payload holds, so an old record has to pass migrate before it
  // is saved: once stamped, migrate takes it as current and changes nothing.
  payload["schema_version"] = SCHEMA_VERSION;
  ensure_object(payload, "meta")["saved_at"] = wall_clock::utc_timestamp(wall_clock::now());
  if (!slot_safe_to_replace_ && !keep_damaged_slot()) return SaveError::cannot_write;
  return write_record(slot_path(), payload);
}

// Keeps a copy of a slot file that is not a JSON object before anything replaces it. False
// when the copy could not be made, so the damaged file must stay as it is.
bool SaveManager::keep_damaged_slot() {
  const std::string slot = slot_path();
  // A missing or sound slot needs no copy. A damaged one is copied, not moved, so it is still in
  // place if the new write fails.
  if (file_exists(slot) && !holds_json_object(slot)) {
    const std::string kept = damaged_copy_path(slot);
    if (FileError error = copy_file(slot, kept)) {
      log::error("SaveManager: 无法保留损坏存档 " + kept + " (" + error.message + ")");
      last_system_error_ = error.system_error;
      return false;
    }
    log::warning("SaveManager: 已保留损坏存档 " + kept);
  }
  // Later saves skip the check, so one failed load gives at most one copy even if the write that
  // follows has to be repeated.
  slot_safe_to_replace_ = true;
  return true;
}

SaveError SaveManager::write_record(const std::string& path, const Json& record) {
  if (FileError error = write_file_atomic(path, dump_file(record))) {
    log::error("SaveManager: 无法写入 " + path + " (" + error.message + ")");
    last_system_error_ = error.system_error;
    return SaveError::cannot_write;
  }
  return SaveError::ok;
}

Json SaveManager::make_new_save(const std::string& surname, const std::string& emblem_id,
                                const Json& founder, int64_t year, std::string_view season) {
  return save_record::make_new_save(surname, emblem_id, founder, year, season);
}

int64_t SaveManager::progress_year() const { return save_record::progress_year(*current_); }

std::string SaveManager::progress_season() const { return save_record::progress_season(*current_); }

std::string SaveManager::harvest_dir(int64_t challenge_year) {
  return join_path(join_path(save_dir(), HARVEST_DIR_NAME), std::to_string(challenge_year));
}

SaveError SaveManager::write_harvest(int64_t challenge_year, const std::string& filename,
                                     const Json& payload) {
  if (!is_plain_file_name(filename)) {
    log::error("SaveManager: 收获文件名无效 " + dump_compact(Json(filename)));
    return SaveError::invalid_name;
  }
  // A newer file of the same name replaces one still held.
  std::erase_if(held_harvests_, [&](const HeldHarvest& held) {
    return held.challenge_year == challenge_year && held.filename == filename;
  });
  const SaveError error = write_harvest_file(challenge_year, filename, payload);
  if (error != SaveError::ok) {
    // The held payload is a copy of its own, so the caller may change or drop the original. It is
    // stored before tell, so holds_unwritten is already true when the listener runs.
    held_harvests_.push_back({challenge_year, filename, std::make_unique<Json>(payload)});
    tell(error);
  }
  return error;
}

SaveError SaveManager::write_harvest_file(int64_t challenge_year, const std::string& filename, const Json& payload) {
  const std::string dir = harvest_dir(challenge_year);
  std::string why;
  if (!make_folder(dir, why, last_system_error_)) {
    log::error("SaveManager: 无法创建收获目录 " + dir + " (" + why + ")");
    return SaveError::cannot_create_dir;
  }
  return write_record(join_path(dir, filename), payload);
}

SaveError SaveManager::write_held_harvests() {
  if (held_harvests_.empty()) return SaveError::ok;
  SaveError result = SaveError::ok;
  std::vector<HeldHarvest> still_held;
  for (HeldHarvest& held : held_harvests_) {
    const SaveError error = write_harvest_file(held.challenge_year, held.filename, *held.payload);
    if (error == SaveError::ok) continue;
    result = error;
    still_held.push_back(std::move(held));
  }
  // Files still unwritten are put back before the listener is called, and it is called once for
  // the whole pass with the last error.
  held_harvests_ = std::move(still_held);
  if (result != SaveError::ok) tell(result);
  return result;
}

Json SaveManager::list_harvest_entries(int64_t challenge_year) const {
  Json entries = Json::array();
  const std::string dir = harvest_dir(challenge_year);
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code forms a missing folder gives no rounds and no exception; an error midway
  // ends the loop and keeps the names found so far.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (ends_with(name, kJsonSuffix) && file_exists(it->path().string())) names.push_back(name);
  }
  // Directory order is unspecified. Names sort as text, so 10.json comes before 2.json.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string path = join_path(dir, name);
    const auto text = read_file(path);
    const Json team = text ? parse_json(*text) : Json();
    if (!team.is_object() || read_array(team, "members").size() != kHarvestTeamSize) continue;
    const std::string id = read_text(team, "id");
    entries.push_back({{"id", id.empty() ? name : id},
                       {"file", name},
                       {"path", path},
                       {"clan_name", read_text(team, "clan_name")},
                       {"kind", "harvest"}});
  }
  return entries;
}

void SaveManager::delete_save() {
  remove_file(slot_path());
  *current_ = Json::object();
  slot_safe_to_replace_ = true;
  // Left set, this flag would make load_game try to save the emptied record, get invalid_data and
  // return without reading the slot. Held harvest files are kept.
  record_unwritten_ = false;
}

}  // namespace kh
