// A settings file of any bytes: read, and written back as the settings card does.
#include "fuzz_files.hpp"
#include "kit/audio/audio_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kh::fuzz::Scratch scratch;
  const std::string path = kh::audio_settings_path();
  kh::fuzz::Scratch::write(path, kh::fuzz::bytes_of(data, size));
  const kh::AudioSettings settings = kh::read_audio_settings(path);
  kh::volume_db(settings.music_volume, kh::kMusicOffsetDb);
  kh::volume_db(settings.sfx_volume, kh::kSfxOffsetDb);
  kh::write_audio_settings(path, settings);
  return 0;
}
