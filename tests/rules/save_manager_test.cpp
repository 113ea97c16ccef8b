/*
 * Runs SaveManager against a temporary user folder, with the clock fixed and the log captured, and
 * compares three things after each call: the record in memory, the bytes on disk and the lines
 * logged. Records go in through save_game or are put into the slot file directly, and come out
 * through load_game and `current`. Much of it is about what must survive a failure: a damaged slot
 * is kept beside the new one, and what could not be written is held until a later call writes it.
 * The harvest files lie in numbered folders under the save folder and leave the current record
 * alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/clock.hpp"
#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/log.hpp"
#include "rules/save_manager.hpp"
#include "support/deep_json.hpp"
#include "support/refused_writes.hpp"
#include "support/temp_dir.hpp"

using kh::Json;
using kh::SaveError;
using kh::SaveManager;
namespace fs = std::filesystem;

namespace {

constexpr std::time_t kNow = 1700000000;  // 2023-11-14 22:13:20 UTC

// The order of the members matters: the temporary folder must be in place before SaveManager makes
// its save folder in it, and the capture must be running to see what that constructor logs.
class SaveManagerTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the fixed time holds for what the tests call,
  // not for SaveManager's own construction.
  SaveManagerTest() { kh::wall_clock::set_fixed(kNow); }
  ~SaveManagerTest() override { kh::wall_clock::set_fixed(0); }

  std::string slot() const { return saves_.slot_path(); }
  // A slot that is not there reads as "<missing>", so it can't be mistaken for an empty file.
  std::string slot_bytes() const { return kh::read_file(slot()).value_or("<missing>"); }
  // Plain text has to be passed as a std::string: a bare literal converts equally well to Json and
  // would be ambiguous. A true result from write_file_atomic means failure.
  void put_slot(const std::string& bytes) { ASSERT_FALSE(kh::write_file_atomic(slot(), bytes)); }
  void put_slot(const Json& record) { put_slot(kh::dump_file(record)); }
  // Counts folders as well as files, but does not look inside them, so a temporary file left
  // behind would show up.
  size_t files_in(const std::string& dir) const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }

  kh::testing::TempUserData user_;
  kh::log::Capture log_;
  SaveManager saves_;
};

// Reads the disk without going through SaveManager, so a test can tell what was written from what
// is only in memory.
Json file_record(const std::string& path) { return kh::parse_json(kh::read_file(path).value_or("")); }

// Members are numbered from 1. Without an `id` the key is left out, which the harvest list must
// cope with.
Json team_of(size_t members, const std::string& id = "") {
  Json team = {{"clan_name", "林氏"}, {"members", Json::array()}};
  if (!id.empty()) team["id"] = id;
  for (size_t i = 0; i < members; ++i) team["members"].push_back({{"person_id", i + 1}});
  return team;
}

}  // namespace

TEST_F(SaveManagerTest, StartsEmptyWithTheSaveFolderMade) {
  EXPECT_TRUE(kh::dir_exists(user_.user_dir() + "/save"));
  EXPECT_EQ(slot(), user_.user_dir() + "/save/slot0.json");
  EXPECT_EQ(saves_.current(), Json::object());
  EXPECT_FALSE(saves_.has_save());
  // A slot that does not exist is no damage: loading gives an empty record and logs nothing.
  EXPECT_EQ(saves_.load_game(), Json::object());
  EXPECT_TRUE(log_.lines().empty());
}

// A record given to save_game is taken: only `current` can go on changing it.
template <class Record>
constexpr bool takes_a_named_record = requires(SaveManager& saves, Record& record) { saves.save_game(record); };
// The call is tried inside a template because there a call that does not compile makes the value
// false instead of stopping the build. Passing a named record without std::move must stay
// impossible.
static_assert(!takes_a_named_record<Json>);

TEST_F(SaveManagerTest, SaveStampsWritesSortedTabsAndBecomesCurrent) {
  Json record = {{"schema_version", 3}, {"world", {{"year", 4}, {"season", "夏"}}}, {"clan", {{"surname", "林"}}}};
  // Moving a Json hands over its contents where they lie, so this address still holds afterwards;
  // a copy anywhere on the way would change it.
  const Json* world = &record["world"];
  ASSERT_EQ(saves_.save_game(std::move(record)), SaveError::ok);
  // Moved in, not copied: the caller's variable is empty and what it held is `current`.
  EXPECT_TRUE(record.is_null());
  EXPECT_EQ(&saves_.current()["world"], world);
  // The stamp overwrites whatever version the record came with, here a 3.
  EXPECT_EQ(saves_.current()["schema_version"], 2);
  EXPECT_EQ(saves_.current()["meta"], (Json{{"saved_at", "2023-11-14 22:13:20"}}));
  EXPECT_EQ(slot_bytes(), kh::dump_file(saves_.current()));
  // "clan" was given last but is written first, as keys are sorted; the twelve characters also fix
  // the tab and the line break.
  EXPECT_EQ(slot_bytes().substr(0, 12), "{\n\t\"clan\": {");
  EXPECT_EQ(saves_.progress_year(), 4);
  EXPECT_EQ(saves_.progress_season(), "夏");

  // Saving current in place, then loading it back, gives the same record.
  saves_.current()["world"]["year"] = 5;
  // `again` has a record of its own, so the year 5 can only have reached it through the file.
  ASSERT_EQ(saves_.save_game(), SaveError::ok);
  SaveManager again;
  EXPECT_EQ(again.load_game(), saves_.current());
  EXPECT_EQ(again.progress_year(), 5);
}

TEST_F(SaveManagerTest, NothingToSaveWritesNothing) {
  // All three are refused in the same way: a current record that is still empty, an empty object
  // handed in, and a value that is no object.
  EXPECT_EQ(saves_.save_game(), SaveError::invalid_data);
  Json empty = Json::object();
  EXPECT_EQ(saves_.save_game(std::move(empty)), SaveError::invalid_data);
  EXPECT_EQ(saves_.save_game(Json::array({1})), SaveError::invalid_data);
  EXPECT_FALSE(fs::exists(slot()));
  EXPECT_EQ(saves_.current(), Json::object());
}

TEST_F(SaveManagerTest, DamagedSlotWarnsAndStaysOnDisk) {
  // Broken or empty text and valid JSON that is no object count alike as damage.
  for (const char* bytes : {"[1, 2]", "", "{ \"world\": ", "42", "null", "\"text\""}) {
    put_slot(std::string(bytes));
    log_.clear();
    // Something must be in `current` beforehand, or the test could not see that a failed load
    // empties it.
    saves_.current() = {{"stale", true}};
    EXPECT_EQ(saves_.load_game(), Json::object()) << bytes;
    EXPECT_EQ(saves_.current(), Json::object());
    EXPECT_TRUE(log_.contains("SaveManager: 存档损坏 " + slot()));
    EXPECT_EQ(log_.lines().at(0).level, kh::log::Level::Warning);
    // has_save goes by the file being there, not by whether it can be read.
    EXPECT_TRUE(saves_.has_save());
    EXPECT_EQ(slot_bytes(), bytes);
    // After the failed load there is nothing to save, so this call must not replace the damaged
    // bytes with an empty record.
    EXPECT_EQ(saves_.save_game(), SaveError::invalid_data);
    EXPECT_EQ(slot_bytes(), bytes);
  }
}

TEST_F(SaveManagerTest, DamagedSlotIsKeptOnceBeforeItIsReplaced) {
  put_slot(std::string("{ truncated"));
  saves_.load_game();
  const Json record = {{"world", {{"year", 2}}}};
  // save_game takes only a record it may keep, so `record` is copied here to be used again below.
  ASSERT_EQ(saves_.save_game(Json(record)), SaveError::ok);
  const std::string kept = user_.user_dir() + "/save/slot0.damaged-" + kh::wall_clock::utc_file_stamp(kNow) + ".json";
  EXPECT_EQ(kh::read_file(kept).value_or(""), "{ truncated");
  EXPECT_EQ(file_record(slot()), saves_.current());
  EXPECT_TRUE(log_.contains("已保留损坏存档 " + kept));
  ASSERT_EQ(saves_.save_game(), SaveError::ok);
  // The slot and one kept copy: the second save found a sound slot and had nothing more to keep.
  EXPECT_EQ(files_in(user_.user_dir() + "/save"), 2u);

  // A service that never loaded the damaged slot keeps it too, beside the earlier copy.
  put_slot(std::string("[\"second\"]"));
  SaveManager fresh;
  ASSERT_EQ(fresh.save_game(Json(record)), SaveError::ok);
  // The clock stands still, so both copies would get the same name; the "-2" keeps the second from
  // overwriting the first.
  const std::string second = user_.user_dir() + "/save/slot0.damaged-" + kh::wall_clock::utc_file_stamp(kNow) + "-2.json";
  EXPECT_EQ(kh::read_file(second).value_or(""), "[\"second\"]");
  EXPECT_EQ(kh::read_file(kept).value_or(""), "{ truncated");
}

// Copying or writing a value recurses once per level: a record nested this deep is a damaged
// file, warned of and kept, rather than a crash at the next save or at "继续".
TEST_F(SaveManagerTest, DeeplyNestedSlotIsADamagedFile) {
  // Put together as text, since dumping a value of this depth would itself recurse through every
  // level. The year at the front is readable, yet nothing of the record is used.
  const std::string deep = "{\"world\": {\"year\": 3}, \"clan\": " + kh::testing::nested_arrays(kh::testing::DEEP_LEVELS) + "}";
  put_slot(deep);
  EXPECT_EQ(saves_.load_game(), Json::object());
  EXPECT_TRUE(log_.contains("SaveManager: 存档损坏 " + slot()));
  ASSERT_EQ(saves_.save_game(Json{{"world", {{"year", 4}}}}), SaveError::ok);
  const std::string kept = user_.user_dir() + "/save/slot0.damaged-" + kh::wall_clock::utc_file_stamp(kNow) + ".json";
  EXPECT_EQ(kh::read_file(kept).value_or(""), deep);
  EXPECT_EQ(file_record(slot()), saves_.current());
}

TEST_F(SaveManagerTest, FailedWriteLeavesFileAndCurrentAsTheyWere) {
  Json first = {{"world", {{"year", 3}}}};
  ASSERT_EQ(saves_.save_game(std::move(first)), SaveError::ok);
  const std::string before = slot_bytes();
  const Json current_before = saves_.current();
  // A folder in the place of the temporary file makes the write fail before the slot itself is
  // touched.
  fs::create_directory(kh::atomic_temp_path(slot()));

  Json next = {{"world", {{"year", 4}}}};
  // std::move only permits the taking. On failure save_game leaves the record with the caller, so
  // `next` can be used below.
  EXPECT_EQ(saves_.save_game(std::move(next)), SaveError::cannot_write);
  EXPECT_EQ(slot_bytes(), before);
  EXPECT_EQ(saves_.current(), current_before);
  EXPECT_TRUE(next["meta"].contains("saved_at"));  // not taken: the stamps stay on the payload
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].text, "SaveManager: 无法写入 " + slot() + " (cannot create " + kh::atomic_temp_path(slot()) +
                                      ": File exists)");
  EXPECT_EQ(log_.lines()[0].level, kh::log::Level::Error);
  // Only a failed save of `current` itself is held; here the caller still has the record and can
  // offer it again.
  EXPECT_FALSE(saves_.holds_unwritten()) << "the caller keeps the record it could not save";

  fs::remove(kh::atomic_temp_path(slot()));
  // Copied first because the save below empties `next`. The fixed clock gives the same stamps
  // again, so the two can be compared whole.
  const Json written = next;
  EXPECT_EQ(saves_.save_game(std::move(next)), SaveError::ok);
  EXPECT_EQ(saves_.current(), written);
}

TEST_F(SaveManagerTest, RecordThatCannotBeWrittenIsHeldToldAndWrittenByTheNextSave) {
  std::vector<kh::SaveFailure> told;
  saves_.set_failure_listener([&](const kh::SaveFailure& failure) { told.push_back(failure); });
  ASSERT_EQ(saves_.save_game(Json{{"world", {{"year", 3}}}}), SaveError::ok);
  const std::string year_three = slot_bytes();
  {
    // Until the end of this block writing fails with EFBIG. Unlike a blocked temporary path, the
    // file can be created and fails only when written, hence "cannot write" in the message, and it
    // must be removed afterwards.
    kh::testing::RefusedWrites full;
    saves_.current()["world"]["year"] = 4;
    EXPECT_EQ(saves_.save_game(), SaveError::cannot_write);
    EXPECT_TRUE(saves_.holds_unwritten());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].error, SaveError::cannot_write);
    EXPECT_EQ(told[0].system_error, EFBIG);
    EXPECT_TRUE(log_.contains("SaveManager: 无法写入 " + slot() + " (cannot write " + kh::atomic_temp_path(slot()) +
                              ": File too large)"));
    EXPECT_EQ(slot_bytes(), year_three);
    EXPECT_FALSE(fs::exists(kh::atomic_temp_path(slot())));
    // The listener is told of this failed attempt as well, which makes the count of 2 checked
    // below; the save that succeeds adds none.
    EXPECT_EQ(saves_.write_held(), SaveError::cannot_write);  // still full
  }
  EXPECT_EQ(saves_.save_game(), SaveError::ok);
  EXPECT_FALSE(saves_.holds_unwritten());
  EXPECT_EQ(file_record(slot())["world"]["year"], 4);
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(saves_.write_held(), SaveError::ok);  // nothing left to write
}

TEST_F(SaveManagerTest, LoadingWritesTheHeldRecordFirstAndNeverTradesItForAnOlderFile) {
  ASSERT_EQ(saves_.save_game(Json{{"world", {{"year", 3}}}}), SaveError::ok);
  kh::testing::RefusedWrites full;
  saves_.current()["world"]["year"] = 4;
  ASSERT_EQ(saves_.save_game(), SaveError::cannot_write);
  // Loading first tries to write the held record. That fails, so the held year 4 is returned and
  // the file's year 3 is not read over it.
  EXPECT_EQ(saves_.load_game()["world"]["year"], 4);  // the file still says year 3
  EXPECT_EQ(file_record(slot())["world"]["year"], 3);
  full.lift();
  // With writing possible again, the same call brings the file up to date before it loads.
  EXPECT_EQ(saves_.load_game()["world"]["year"], 4);
  EXPECT_EQ(file_record(slot())["world"]["year"], 4);
  EXPECT_FALSE(saves_.holds_unwritten());
}

TEST_F(SaveManagerTest, HarvestThatCannotBeWrittenIsHeldUntilASaveWritesIt) {
  int told = 0;
  saves_.set_failure_listener([&](const kh::SaveFailure&) { ++told; });
  const std::string path = SaveManager::harvest_dir(20) + "/a.json";
  {
    kh::testing::RefusedWrites full;
    EXPECT_EQ(saves_.write_harvest(20, "a.json", team_of(5, "old")), SaveError::cannot_write);
    // Held harvests go by their path: the second payload takes the place of the first, so "new" is
    // what reaches the file in the end.
    EXPECT_EQ(saves_.write_harvest(20, "a.json", team_of(5, "new")), SaveError::cannot_write);
    EXPECT_TRUE(saves_.holds_unwritten());
    EXPECT_EQ(told, 2);
  }
  // The result speaks only of the current record, which is empty. Held harvests are written even
  // so, and a caller must not take invalid_data to mean that nothing was written.
  EXPECT_EQ(saves_.save_game(), SaveError::invalid_data);  // no record, but the harvest goes out
  EXPECT_FALSE(saves_.holds_unwritten());
  EXPECT_EQ(file_record(path)["id"], "new");
}

TEST_F(SaveManagerTest, SchemaOneIsMigratedAndWrittenBackAtOnce) {
  const Json skill = {{"id", "force_basic_slash"}};
  const Json old_record = {
      {"meta", {{"year", 12}, {"season", "秋"}}},
      {"founder", {{"person_id", 1}, {"skills", Json::array({skill})}}},
      {"members", Json::array({{{"person_id", 1}, {"skills", Json::array({skill})}},
                               {{"person_id", 2},
                                {"skills", Json::array({skill, skill})},
                                {"action", {{"type", "学艺"}, {"years_left", 1}, {"skill_id", "heart_magic_bolt"}}}},
                               "not a person"})},
      {"skill_library", Json::array({"force_basic_slash"})},
      {"battle_team", {{"slots", Json::array({{{"person_id", 1}, {"skill_ids", {"a", "b"}}},
                                              {{"person_id", 2}, {"skill_ids", {"c"}}}})}}},
      {"battle_presets", Json::array({{{"name", "甲"}, {"slots", Json::array({{{"person_id", 1}, {"skill_ids", {"a"}}}})}},
                                      {{"name", "乙"}}})},
      {"enemy", {{"id", "old"}}},
      {"world", {{"year", 12}, {"used_enemy_ids", {"old"}}}},
  };
  // A record without "schema_version" counts as older than 2 and is migrated.
  put_slot(old_record);
  const Json& loaded = saves_.load_game();

  // Starting from a copy of the old record makes the comparison strict: whatever is not changed
  // below, such as the entry that is no person, the preset without slots and the used enemy ids,
  // must come through untouched.
  Json expected = old_record;
  expected["schema_version"] = 2;
  expected["founder"]["skills"] = Json::array();
  expected["members"][0]["skills"] = Json::array();
  expected["members"][1]["skills"] = Json::array();
  expected["skill_library"] = Json::array();
  expected["battle_team"]["slots"][0]["skill_ids"] = Json::array();
  expected["battle_team"]["slots"][1]["skill_ids"] = Json::array();
  expected["battle_presets"][0]["slots"][0]["skill_ids"] = Json::array();
  expected["enemy"] = Json::object();
  // The stamp is there because the migrated record is saved at once, beside the old year and
  // season in "meta".
  expected["meta"]["saved_at"] = "2023-11-14 22:13:20";
  EXPECT_EQ(loaded, expected);
  // Learned skills are cleared, but a skill being learned stays in the member's action.
  EXPECT_EQ(loaded["members"][1]["action"]["skill_id"], "heart_magic_bolt");
  EXPECT_EQ(file_record(slot()), expected);  // already rewritten

  // Without a team or presets it gains both, empty; without members it gains an empty list.
  Json bare = {{"schema_version", 1.9}};
  // 1.9 is still below 2 and is not rounded up. The call returns true because it changed the
  // record, and adds no "meta", since it works on the record alone and writes no file.
  EXPECT_TRUE(SaveManager::migrate_current_data(bare));
  EXPECT_EQ(bare, (Json{{"schema_version", 2}, {"members", Json::array()}, {"skill_library", Json::array()},
                        {"battle_team", {{"slots", Json::array()}}}, {"battle_presets", Json::array()},
                        {"enemy", Json::object()}}));
  // A team whose slots are not a list is left as it is.
  Json odd = {{"battle_team", {{"slots", "none"}}}};
  EXPECT_TRUE(SaveManager::migrate_current_data(odd));
  EXPECT_EQ(odd["battle_team"], (Json{{"slots", "none"}}));
}

TEST_F(SaveManagerTest, SchemaTwoAndAboveAreLoadedUnchanged) {
  for (const Json& version : {Json(2.0), Json(3)}) {
    const Json stored = {{"schema_version", version}, {"skill_library", {"x"}}, {"enemy", {{"id", "e"}}}};
    put_slot(stored);
    const std::string bytes = slot_bytes();
    EXPECT_EQ(saves_.load_game(), stored);
    // Equal bytes show that no save took place, as one would have added the time stamp.
    EXPECT_EQ(slot_bytes(), bytes);  // not written back
  }
  ASSERT_EQ(saves_.save_game(), SaveError::ok);
  // The last record loaded had version 3: loading leaves that alone, saving sets it to 2.
  EXPECT_EQ(file_record(slot())["schema_version"], 2);
}

TEST_F(SaveManagerTest, F2FlipsSaveDetection) {
  struct Case {
    bool file_on_disk;
    std::vector<bool> after_presses;
  };
  // Each press turns round what has_save last said, so the first answer is the opposite of what is
  // on disk. The case with a file comes first and leaves one for the second case to remove.
  const Case cases[] = {{true, {false, true, false}}, {false, {true, false, true}}};
  for (const Case& c : cases) {
    if (c.file_on_disk) put_slot(Json{{"world", Json::object()}});
    else fs::remove(slot());
    saves_.clear_debug_override();
    EXPECT_EQ(saves_.has_save(), c.file_on_disk);
    for (bool expected : c.after_presses) {
      saves_.toggle_debug_has_save();
      EXPECT_EQ(saves_.has_save(), expected) << "file on disk: " << c.file_on_disk;
    }
    saves_.clear_debug_override();
    // -1 means no override, and has_save follows the disk again.
    EXPECT_EQ(saves_.debug_has_save_override(), -1);
    EXPECT_EQ(saves_.has_save(), c.file_on_disk);
  }
  // Pretending a save exists does not make one load.
  saves_.toggle_debug_has_save();
  EXPECT_TRUE(saves_.has_save());
  EXPECT_EQ(saves_.load_game(), Json::object());
}

TEST_F(SaveManagerTest, DeleteRemovesTheSlotAndEmptiesCurrent) {
  ASSERT_EQ(saves_.save_game(Json{{"world", {{"year", 3}}}}), SaveError::ok);
  // The reference is taken before the deletion: the record is emptied in place, so references to
  // `current` held elsewhere stay good.
  Json& current = saves_.current();
  saves_.delete_save();
  EXPECT_EQ(current, Json::object());
  EXPECT_FALSE(saves_.has_save());
  saves_.delete_save();  // nothing left to delete
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveManagerTest, HarvestFilesAreWrittenUnchanged) {
  const Json payload = team_of(5, "win-2024-01-01-lin-x");
  EXPECT_EQ(SaveManager::harvest_dir(10), user_.user_dir() + "/save/my_enemy/10");
  ASSERT_EQ(saves_.write_harvest(10, "a.json", team_of(5, "first")), SaveError::ok);
  ASSERT_EQ(saves_.write_harvest(10, "a.json", payload), SaveError::ok);  // folder exists, file replaced
  const std::string path = SaveManager::harvest_dir(10) + "/a.json";
  // A harvest gets neither version nor time stamp: the file holds exactly what was passed.
  EXPECT_EQ(kh::read_file(path).value(), kh::dump_file(payload));
  EXPECT_EQ(files_in(SaveManager::harvest_dir(10)), 1u);
  EXPECT_EQ(saves_.current(), Json::object());
}

TEST_F(SaveManagerTest, HarvestRefusesNamesThatLeaveTheirFolder) {
  // The length is given with "a\0b" because the string would otherwise end at the zero byte.
  const std::string bad_names[] = {"",         ".",        "..",           "/tmp/x.json", "../x.json",
                                   "a/b.json", "a\\b.json", "c:x.json",    std::string("a\0b", 3),
                                   "a\nb.json", "tab\t.json", "del\x7f.json"};
  for (const std::string& name : bad_names) {
    log_.clear();
    EXPECT_EQ(saves_.write_harvest(10, name, team_of(5)), SaveError::invalid_name) << name;
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, kh::log::Level::Error);
    EXPECT_NE(log_.lines()[0].text.find("SaveManager: 收获文件名无效"), std::string::npos);
  }
  // The name is checked before anything is created, so a refused harvest does not even leave its
  // folder behind.
  EXPECT_FALSE(fs::exists(user_.user_dir() + "/save/my_enemy"));
  EXPECT_EQ(files_in(user_.user_dir() + "/save"), 0u);
  // Dashes, underscores and digits are allowed, so the check doesn't turn away ordinary names.
  EXPECT_EQ(saves_.write_harvest(10, "2024-01-01_beat-legacy-shen-d0_clan12.json", team_of(5)), SaveError::ok);
}

TEST_F(SaveManagerTest, HarvestFolderThatCannotBeMadeIsReported) {
  // A plain file named like the parent folder keeps the numbered folder below it from being made.
  ASSERT_FALSE(kh::write_file_atomic(user_.user_dir() + "/save/my_enemy", "a file in the way"));
  EXPECT_EQ(saves_.write_harvest(20, "a.json", team_of(5)), SaveError::cannot_create_dir);
  ASSERT_EQ(log_.lines().size(), 1u);
  // rfind with position 0 asks whether the text begins this way; the system's reason in the
  // brackets is left open.
  EXPECT_EQ(log_.lines()[0].text.rfind("SaveManager: 无法创建收获目录 " + SaveManager::harvest_dir(20) + " (", 0), 0u);
}

TEST_F(SaveManagerTest, SaveFolderThatCannotBeMadeIsReported) {
  // The fixture's own SaveManager has already made the folder, so it must go before a file can
  // take its name. Only `blocked`, built afterwards, runs into it.
  fs::remove_all(user_.user_dir() + "/save");
  ASSERT_FALSE(kh::write_file_atomic(user_.user_dir() + "/save", "a file in the way"));
  SaveManager blocked;
  ASSERT_FALSE(log_.lines().empty());
  EXPECT_EQ(log_.lines()[0].text.rfind("SaveManager: 无法创建存档目录 " + SaveManager::save_dir() + " (", 0), 0u);
  // The reason, not just "not written".
  EXPECT_EQ(blocked.save_game(Json{{"world", Json::object()}}), SaveError::cannot_create_dir);
}

TEST_F(SaveManagerTest, HarvestEntriesListTeamsOfFive) {
  EXPECT_EQ(saves_.list_harvest_entries(10), Json::array());
  // "b.json" is written before "a.json" but is expected after it, so the list goes by file name
  // and not by age. It has no id either, and its file name stands in.
  saves_.write_harvest(10, "b.json", team_of(5));
  saves_.write_harvest(10, "a.json", team_of(5, "win-a"));
  // From here on come the entries to be left out: a team of four, a file not ending in .json, one
  // that can't be parsed and a folder with a fitting name.
  saves_.write_harvest(10, "four.json", team_of(4, "win-four"));
  saves_.write_harvest(10, "notes.txt", team_of(5, "win-notes"));
  ASSERT_FALSE(kh::write_file_atomic(SaveManager::harvest_dir(10) + "/broken.json", "{"));
  fs::create_directory(SaveManager::harvest_dir(10) + "/folder.json");
  const std::string dir = SaveManager::harvest_dir(10);
  EXPECT_EQ(saves_.list_harvest_entries(10),
            Json::array({{{"id", "win-a"}, {"file", "a.json"}, {"path", dir + "/a.json"}, {"clan_name", "林氏"},
                          {"kind", "harvest"}},
                         {{"id", "b.json"}, {"file", "b.json"}, {"path", dir + "/b.json"}, {"clan_name", "林氏"},
                          {"kind", "harvest"}}}));
  // A folder that was never made gives an empty list, not an error.
  EXPECT_EQ(saves_.list_harvest_entries(20), Json::array());
}
