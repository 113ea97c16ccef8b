#pragma once
// The save service: owns the one save record in memory (`current`) and the game's single
// slot, save/slot0.json in the user data folder, beside which the harvest files of won decade
// battles lie in save/my_enemy/<challenge year>/. The application makes one and hands it to
// whoever needs it. Screens and rules change `current()` in place and then call save_game.
//
// Every write is atomic (a failed write leaves the old file and `current` as they were), and a
// slot file that failed to load is kept once beside it, under a UTC time-stamped name, before
// a save replaces it. Nothing here throws: failures are logged and returned.
//
// Nothing the player made is dropped for a failed write: the service holds what it could not
// write (`current`, newer than the file, and harvest files) and writes it with the next save;
// load_game writes it before it reads the file, and keeps `current` while it cannot. A
// listener hears of every such failure, so the screen can tell the player.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/save_record.hpp"

namespace kh {

using Json = nlohmann::json;

enum class SaveError {
  ok = 0,
  invalid_data,       // nothing to save
  cannot_write,       // the file could not be written (the old one stays)
  cannot_create_dir,  // a folder could not be made
  invalid_name,       // a harvest file name that would leave its folder
};

// A write that failed: what failed, and the system's error number (0 when it gave none).
struct SaveFailure {
  SaveError error = SaveError::ok;
  int system_error = 0;
};

class SaveManager {
 public:
  static constexpr int SCHEMA_VERSION = save_record::SCHEMA_VERSION;
  static constexpr std::string_view SAVE_DIR_NAME = "save";
  static constexpr std::string_view SLOT_NAME = "slot0.json";
  static constexpr std::string_view HARVEST_DIR_NAME = "my_enemy";

  // Makes sure the save folder exists; `current` starts as an empty record.
  SaveManager();
  ~SaveManager();
  SaveManager(const SaveManager&) = delete;
  SaveManager& operator=(const SaveManager&) = delete;

  // The save record in memory. References into it live only until the next load_game, a
  // successful save_game of another record, or a change in the size of the array holding them.
  Json& current();
  const Json& current() const;

  // The save folder (SAVE_DIR): "save" in the user data folder.
  static std::string save_dir();
  // False (and logged) when the folder cannot be made.
  bool ensure_dir();
  std::string slot_path() const;

  // Save detection. The title screen's F2 flips a test override: the first press shows the
  // opposite of the disk, every further press flips again; clear_debug_override lets the disk
  // decide again. -1 (the disk decides), 0 (pretend none) or 1 (pretend one).
  bool has_save() const;
  void toggle_debug_has_save();
  void clear_debug_override();
  int debug_has_save_override() const { return debug_has_save_override_; }

  // Reads the slot into `current` (migrating and writing back an old record) and returns it;
  // an empty record when the file is missing or is not a JSON object. A held record is written
  // first; while it cannot be, `current` stays as it is and the file is not read.
  Json& load_game();
  static bool migrate_current_data(Json& data);

  // Stamps schema_version and meta.saved_at on `current` and writes it, with the harvest files
  // held. cannot_create_dir when the save folder cannot be made, cannot_write when the file
  // cannot be written: `current` is then held until a save writes it.
  SaveError save_game();
  // Stamps `data` and writes it in place of `current` (an empty `data` saves `current`). A
  // record that is written is moved into `current`, leaving the caller's variable empty, so
  // nobody goes on changing a record that is no longer the game's; after a failure `data` is
  // left as it was, stamps included, `current` is unchanged, and the caller, who still has
  // `data`, tells the player (the listener hears nothing).
  SaveError save_game(Json&& data);

  // Whether a record or harvest file waits to be written because its write failed.
  bool holds_unwritten() const { return record_unwritten_ || !held_harvests_.empty(); }
  // Writes what is held; ok when nothing is held any more.
  SaveError write_held();
  // Hears every failed write of `current` or of a harvest file (the last one wins).
  void set_failure_listener(std::function<void(const SaveFailure&)> listener);

  static Json make_new_save(const std::string& surname, const std::string& emblem_id,
                            const Json& founder, int64_t year = 1,
                            std::string_view season = save_record::FIRST_SEASON);

  int64_t progress_year() const;
  std::string progress_season() const;

  // Harvest files: the winning team of each decade's first victory, never read back by the game.
  // One that cannot be written is held (a bad name is refused, not held).
  static std::string harvest_dir(int64_t challenge_year);
  SaveError write_harvest(int64_t challenge_year, const std::string& filename, const Json& payload);
  // The harvest files of one challenge year that hold a team of five, as pool entries
  // {id, file, path, clan_name, kind "harvest"}, by file name; empty when the folder is missing.
  Json list_harvest_entries(int64_t challenge_year) const;

  // Removes the slot file and empties `current` in place.
  void delete_save();

 private:
  struct HeldHarvest {
    int64_t challenge_year;
    std::string filename;
    std::unique_ptr<Json> payload;
  };

  SaveError stamp_and_write(Json& payload);
  SaveError write_record(const std::string& path, const Json& record);
  SaveError write_harvest_file(int64_t challenge_year, const std::string& filename, const Json& payload);
  SaveError write_held_harvests();
  bool keep_damaged_slot();
  void tell(SaveError error);

  std::unique_ptr<Json> current_;
  int debug_has_save_override_ = -1;
  // False while the slot on disk may be a damaged file that no copy keeps yet.
  bool slot_safe_to_replace_ = false;
  // `current` is newer than the file: its last write failed.
  bool record_unwritten_ = false;
  std::vector<HeldHarvest> held_harvests_;
  int last_system_error_ = 0;  // of the last failed write
  std::function<void(const SaveFailure&)> on_failure_;
};

}  // namespace kh
