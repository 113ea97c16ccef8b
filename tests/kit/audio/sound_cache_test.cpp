/*
 * Loads small hand-made WAV files from a temporary resource root and checks what the loader
 * rejects and what the cache keeps. The fixture swaps the global resource root for the length of a
 * test. Failures give a null sound and one warning that names the file, and they are not
 * remembered, so a file that turns up later can still be loaded.
 */
#include "kit/audio/sound_cache.hpp"

#include <gtest/gtest.h>

#include "support/wav_fixture.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

class SoundFiles : public ::testing::Test {
 protected:
  // Both members are initialised before the body runs, so the old root is saved before it is
  // replaced. The destructor body puts it back before the temporary folder is destroyed.
  SoundFiles() : previous_root_(paths::resource_root()) { paths::set_resource_root(dir.path()); }
  ~SoundFiles() override { paths::set_resource_root(previous_root_); }
  void put(const std::string& name, const std::string& bytes) { write_file_atomic(dir.file(name), bytes); }

  testing::TempDir dir;

 private:
  std::string previous_root_;
};

TEST_F(SoundFiles, EachFailureNamesTheFile) {
  put("eight.wav", testing::riff(testing::fmt_chunk(1, 44100, 8) + testing::chunk("data", "abcd")));
  // A plain WAV header takes 44 bytes, so 43 is one too few.
  put("short.wav", std::string(43, 'x'));
  put("lying.wav", testing::riff(testing::fmt_chunk(2, 44100, 16) + testing::chunk("data", "abcd", 99)));
  struct Row {
    const char* file;
    std::string text;
  };
  for (const Row& row : {Row{"eight.wav", "AudioManager: need 16-bit wav " + dir.file("eight.wav") + " (8)"},
                         Row{"short.wav", "AudioManager: wav too small " + dir.file("short.wav")},
                         Row{"lying.wav", "AudioManager: no PCM in " + dir.file("lying.wav")},
                         Row{"absent.wav", "AudioManager: missing " + dir.file("absent.wav")},
                         Row{"../outside.wav", "AudioManager: missing ../outside.wav"}}) {
    log::Capture log;
    EXPECT_EQ(load_sound(row.file, SoundUse::OneShot), nullptr);
    // An ASSERT, because the next lines index the first log entry.
    ASSERT_EQ(log.lines().size(), 1u) << row.file;
    EXPECT_EQ(log.lines()[0].text, row.text);
    EXPECT_EQ(log.lines()[0].level, log::Level::Warning);
  }
}

TEST_F(SoundFiles, KeepsASoundPerUseAndTriesAFailureAgain) {
  put("tick.wav", testing::wav(1, 44100, {1, 2, 3}));
  SoundCache cache;
  // The use is part of the cache key: the same file gives a looping sound for music and a separate
  // one that plays once.
  const auto music = cache.get("tick.wav", SoundUse::Music);
  const auto once = cache.get("tick.wav", SoundUse::OneShot);
  ASSERT_TRUE(music && once);
  EXPECT_TRUE(music->looping);
  EXPECT_FALSE(once->looping);
  EXPECT_EQ(cache.get("tick.wav", SoundUse::Music), music);
  EXPECT_EQ(music->source, dir.file("tick.wav"));

  log::Capture log;
  EXPECT_EQ(cache.get("late.wav", SoundUse::OneShot), nullptr);
  put("late.wav", testing::wav(2, 44100, {1, 2}));
  EXPECT_NE(cache.get("late.wav", SoundUse::OneShot), nullptr);
  // One line for two requests: the first logged the miss, the second found the file.
  EXPECT_EQ(log.count("AudioManager: missing"), 1);
}

}  // namespace
}  // namespace kh
