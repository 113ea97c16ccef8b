/*
 * Loads WAV resources as shared PCM sounds and keeps the successful ones in a map. SoundCache::get
 * looks up the path and use, and on a miss calls load_sound, which resolves the path, reads the
 * file and sets the loop flag. Nothing is evicted, so memory grows with each distinct pair loaded.
 */
#include "kit/audio/sound_cache.hpp"

#include "core/log.hpp"
#include "core/paths.hpp"
#include "engine/audio/wav_reader.hpp"

namespace kh {

namespace {

std::string failure_text(const audio::WavRead& read, const std::string& path) {
  using audio::WavStatus;
  const std::string prefix = "AudioManager: ";
  switch (read.status) {
    case WavStatus::Ok: break;
    case WavStatus::Missing: return prefix + "missing " + path;
    case WavStatus::TooSmall: return prefix + "wav too small " + path;
    case WavStatus::NotRiff: return prefix + "not RIFF " + path;
    case WavStatus::NotWave: return prefix + "not WAVE " + path;
    case WavStatus::NoPcm: return prefix + "no PCM in " + path;
    case WavStatus::NotSixteenBit:
      return prefix + "need 16-bit wav " + path + " (" + std::to_string(read.bits) + ")";
    case WavStatus::BadFormat:
      return prefix + "bad wav format " + path + " (" + std::to_string(read.rate) + " Hz, " +
             std::to_string(read.channels) + " channels)";
  }
  return {};
}

}  // namespace

std::shared_ptr<const audio::PcmSound> load_sound(const std::string& resource, SoundUse use) {
  const auto path = paths::resource_path(resource);
  audio::WavRead read;
  read.status = audio::WavStatus::Missing;  // a path that leaves the resource folder
  if (path) read = audio::read_wav_file(*path);
  // The sound pointer, not the status, decides success; the status only words the warning.
  if (!read.sound) {
    log::warning(failure_text(read, path.value_or(resource)));
    return nullptr;
  }
  // Set before the sound is handed out as const. The flag lives in the sound itself, which is why
  // the use belongs in the cache key.
  read.sound->looping = use == SoundUse::Music;
  return read.sound;
}

std::size_t SoundCache::bytes() const {
  std::size_t total = 0;
  // Two bytes a sample; a file held for both uses is counted twice.
  for (const auto& [key, sound] : sounds_) total += sound->samples.size() * sizeof(int16_t);
  return total;
}

std::shared_ptr<const audio::PcmSound> SoundCache::get(const std::string& resource, SoundUse use) {
  const auto key = std::make_pair(resource, use);
  if (auto found = sounds_.find(key); found != sounds_.end()) return found->second;
  auto sound = load_sound(resource, use);
  if (sound) sounds_.emplace(key, sound);
  return sound;
}

}  // namespace kh
