/*
 * Checks how volume percentages become decibels and how the audio settings survive a trip through
 * their JSON file. The fixture writes raw text into a temporary folder and reads it back, so each
 * case goes through the real parser and file access. Bad input has to end in usable settings, and
 * a failed write in a false result with a log line.
 */
#include "kit/audio/audio_settings.hpp"

#include <gtest/gtest.h>

#include "core/files.hpp"
#include "core/log.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

TEST(VolumeDb, FollowsTheTableOfPercentages) {
  struct Row {
    int percent;
    double music;
    double sfx;
  };
  // The decibels are 20·log10(percent / 100) plus the channel's offset: 80 percent is -1.938, so
  // music gets -7.938 and effects -3.938. Zero and below give a flat -80 without the offset, and
  // 130 counts as 100.
  for (const Row& row : {Row{0, -80, -80}, Row{-5, -80, -80}, Row{1, -46, -42}, Row{80, -7.938, -3.938},
                         Row{100, -6, -2}, Row{130, -6, -2}}) {
    SCOPED_TRACE(row.percent);
    EXPECT_NEAR(volume_db(row.percent, kMusicOffsetDb), row.music, 0.001);
    EXPECT_NEAR(volume_db(row.percent, kSfxOffsetDb), row.sfx, 0.001);
  }
}

class SettingsFile : public ::testing::Test {
 protected:
  AudioSettings read(const std::string& text) {
    write_file_atomic(dir.file("settings.json"), text);
    return read_audio_settings(dir.file("settings.json"));
  }
  testing::TempDir dir;
};

TEST_F(SettingsFile, VolumesTakeTheirIntegerPartClamped) {
  const AudioSettings s = read(R"({"music_volume": 130, "sfx_volume": 55.7})");
  EXPECT_EQ(s.music_volume, 100);
  EXPECT_EQ(s.sfx_volume, 55);
  EXPECT_TRUE(s.click_enabled);
  EXPECT_TRUE(s.battle_enabled);
  // An int cannot hold 1e300, so the value must be clamped before it is converted; converting
  // first is undefined in C++.
  EXPECT_EQ(read(R"({"music_volume": -3, "sfx_volume": 1e300})").music_volume, 0);
  EXPECT_EQ(read(R"({"sfx_volume": 1e300})").sfx_volume, 100);
}

TEST_F(SettingsFile, MissingBrokenOrWrongTypedValuesGiveTheDefaults) {
  const AudioSettings defaults;
  for (const char* text : {"", "not json", "[1, 2]", "42",
                           R"({"music_volume": "50", "sfx_volume": true, "click_sfx": 0, "battle_sfx": "no"})"}) {
    SCOPED_TRACE(text);
    log::Capture log;
    const AudioSettings s = read(text);
    EXPECT_EQ(s.music_volume, defaults.music_volume);
    EXPECT_EQ(s.sfx_volume, defaults.sfx_volume);
    EXPECT_EQ(s.click_enabled, defaults.click_enabled);
    EXPECT_EQ(s.battle_enabled, defaults.battle_enabled);
    EXPECT_TRUE(log.lines().empty());
  }
  const AudioSettings absent = read_audio_settings(dir.file("absent.json"));
  EXPECT_EQ(absent.music_volume, 80);
}

TEST_F(SettingsFile, WritesTheFourKeysSortedWithTabsAndReadsThemBack) {
  const std::string path = dir.file("settings.json");
  // The values are music, effects, click and battle, in that order; the file sorts them by key
  // instead.
  ASSERT_TRUE(write_audio_settings(path, {35, 0, false, true}));
  EXPECT_EQ(read_file(path).value_or(""),
            "{\n\t\"battle_sfx\": true,\n\t\"click_sfx\": false,\n\t\"music_volume\": 35,\n\t\"sfx_volume\": 0\n}");
  const AudioSettings back = read_audio_settings(path);
  EXPECT_EQ(back.music_volume, 35);
  EXPECT_EQ(back.sfx_volume, 0);
  EXPECT_FALSE(back.click_enabled);
  EXPECT_TRUE(back.battle_enabled);
}

TEST_F(SettingsFile, AFailedWriteLogsAndLeavesNoTemporaryFile) {
  const std::string path = dir.file("missing-folder/settings.json");
  log::Capture log;
  EXPECT_FALSE(write_audio_settings(path, {}));
  EXPECT_EQ(log.count("AudioManager: cannot write " + path), 1);
  // The missing parent folder must not be created as a side effect of the failed write.
  EXPECT_FALSE(dir_exists(dir.file("missing-folder")));
}

TEST(SettingsPath, IsInTheSaveFolderOfTheUserData) {
  testing::TempUserData user;
  EXPECT_EQ(audio_settings_path(), user.user_dir() + "/save/settings.json");
}

}  // namespace
}  // namespace kh
