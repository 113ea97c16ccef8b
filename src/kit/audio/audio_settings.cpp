/*
 * Turns the settings JSON into an AudioSettings value and back, and converts a volume percentage
 * into decibels. Reading and writing share the four key constants, so a saved file is read back
 * under the same names. No state is held here: callers pass the path and the values each time.
 */
#include "kit/audio/audio_settings.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/log.hpp"
#include "engine/audio/audio_backend.hpp"
#include "rules/save_manager.hpp"

namespace kh {

namespace {
constexpr const char* kMusicKey = "music_volume";
constexpr const char* kSfxKey = "sfx_volume";
constexpr const char* kClickKey = "click_sfx";
constexpr const char* kBattleKey = "battle_sfx";
}  // namespace

std::string audio_settings_path() {
  return join_path(SaveManager::save_dir(), "settings.json");
}

AudioSettings read_audio_settings(const std::string& path) {
  AudioSettings settings;
  const auto text = read_file(path);
  if (!text) return settings;
  const Json file = parse_json(*text);
  if (!file.is_object()) return settings;
  // The struct's own default goes in as the fallback, so the defaults live in one place.
  settings.music_volume = static_cast<int>(read_int(file, kMusicKey, settings.music_volume, 0, 100));
  settings.sfx_volume = static_cast<int>(read_int(file, kSfxKey, settings.sfx_volume, 0, 100));
  settings.click_enabled = read_bool(file, kClickKey, settings.click_enabled);
  settings.battle_enabled = read_bool(file, kBattleKey, settings.battle_enabled);
  return settings;
}

bool write_audio_settings(const std::string& path, const AudioSettings& settings) {
  const Json file = {
      {kMusicKey, settings.music_volume},
      {kSfxKey, settings.sfx_volume},
      {kClickKey, settings.click_enabled},
      {kBattleKey, settings.battle_enabled},
  };
  // A truthy result means the write failed.
  if (write_file_atomic(path, dump_file(file))) {
    log::warning("AudioManager: cannot write " + path);
    return false;
  }
  return true;
}

double volume_db(int percent, double offset_db) {
  if (percent <= 0) return audio::kSilentDb;
  // 80 with an offset of -6 gives about -1.94 - 6 = -7.94 dB; a percentage above 100 counts as
  // 100.
  return 20.0 * std::log10(std::clamp(percent / 100.0, 0.01, 1.0)) + offset_db;
}

}  // namespace kh
