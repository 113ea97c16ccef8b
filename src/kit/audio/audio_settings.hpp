#pragma once
// The player's audio settings and the settings file that keeps them between runs.
#include <string>

namespace kh {

struct AudioSettings {
  int music_volume = 80;  // 0..100
  int sfx_volume = 80;    // 0..100
  bool click_enabled = true;
  bool battle_enabled = true;
};

// The settings file: settings.json in the save folder of the user data folder.
std::string audio_settings_path();

// A missing or unreadable file, or one that is not a JSON object, gives the defaults silently;
// each key present with a value of the right type replaces its default.
AudioSettings read_audio_settings(const std::string& path);
// Writes the four values atomically; on failure logs "AudioManager: cannot write <path>".
bool write_audio_settings(const std::string& path, const AudioSettings& settings);

// A volume percentage in decibels: -80 at 0 or below, else 20·log10(p / 100, at least 0.01) plus
// the offset of its group.
constexpr double kMusicOffsetDb = -6.0;
constexpr double kSfxOffsetDb = -2.0;
double volume_db(int percent, double offset_db);

}  // namespace kh
