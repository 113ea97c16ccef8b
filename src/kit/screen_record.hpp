#pragma once
// The save record a screen works on: the save service's record in memory, read from the save
// file when memory holds none (as on the first screen after start-up). Without a save service
// (a screen drawn on its own), a blank record of the screen's own stands in, so that the screen
// still draws and nothing is written.
//
// A screen that must not start a game of its own (the battle) keeps an empty save untouched:
// it reads the save file only when there is one, and while the service's record is empty it
// works on the blank record too.
//
//   ScreenRecord record_;                 // a member of the screen
//   record_.load();                       // on entering
//   save_record::members(record_.get())...
//   record_.save();                       // after a change
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace kh {

using Json = nlohmann::json;

class ScreenRecord {
 public:
  enum class EmptySave { Used, Untouched };

  explicit ScreenRecord(EmptySave empty = EmptySave::Used);
  ~ScreenRecord();
  ScreenRecord(const ScreenRecord&) = delete;
  ScreenRecord& operator=(const ScreenRecord&) = delete;

  // Reads the save file into memory when the record there is empty.
  void load();
  Json& get();
  // Writes the record in memory as the save file.
  void save();
  // Writes what an earlier failed save left held, before the player leaves for a screen that
  // reads the file or quits.
  void write_held();

 private:
  // The service's record when this screen works on it.
  Json* service_record() const;

  EmptySave empty_;
  std::unique_ptr<Json> blank_;
};

}  // namespace kh
