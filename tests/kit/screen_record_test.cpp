// The record a screen works on, with and without the save service.
#include "kit/screen_record.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

TEST(ScreenRecord, WithoutASaveServiceABlankRecordStandsInAndNothingIsWritten) {
  testing::TempUserData user;
  services().clear();
  ScreenRecord record;
  record.load();
  EXPECT_TRUE(record.get().is_object());
  EXPECT_TRUE(record.get().empty());
  record.get()["clan"] = {{"surname", "顾"}};
  record.save();
  EXPECT_EQ(record.get()["clan"]["surname"], "顾");  // the same record each time
  EXPECT_FALSE(std::filesystem::exists(SaveManager::save_dir()));
}

TEST(ScreenRecord, LoadsTheSaveFileOnlyWhenMemoryIsEmptyAndWritesItBack) {
  testing::TempUserData user;
  SaveManager save;
  services().provide<SaveManager>(&save);
  save.current() = {{"clan", {{"surname", "林"}}}};
  ASSERT_EQ(save.save_game(), SaveError::ok);

  ScreenRecord record;
  save.current() = {{"clan", {{"surname", "顾"}}}};
  record.load();  // memory holds a record: it stays
  EXPECT_EQ(record.get()["clan"]["surname"], "顾");
  EXPECT_EQ(&record.get(), &save.current());

  save.current() = Json::object();
  record.load();  // empty memory, as after start-up: the file is read
  EXPECT_EQ(record.get()["clan"]["surname"], "林");

  record.get()["clan"]["surname"] = "沈";
  record.save();
  save.current() = Json::object();
  save.load_game();
  EXPECT_EQ(save.current()["clan"]["surname"], "沈");
  services().clear();
}

TEST(ScreenRecord, AScreenThatLeavesAnEmptySaveUntouchedWorksOnItsBlankRecord) {
  testing::TempUserData user;
  SaveManager save;
  services().provide<SaveManager>(&save);
  ScreenRecord record(ScreenRecord::EmptySave::Untouched);
  record.load();  // no save file: nothing is read
  record.get()["clan"] = {{"surname", "顾"}};
  record.save();
  EXPECT_TRUE(save.current().empty());
  EXPECT_FALSE(save.has_save());

  save.current() = {{"clan", {{"surname", "林"}}}};
  ASSERT_EQ(save.save_game(), SaveError::ok);
  save.current() = Json::object();
  record.load();  // a save file: it is read, and the screen works on it
  EXPECT_EQ(&record.get(), &save.current());
  EXPECT_EQ(record.get()["clan"]["surname"], "林");
  services().clear();
}

}  // namespace
}  // namespace kh
