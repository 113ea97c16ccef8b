// A sound file of any bytes. What it reads must hold together: a sound exactly when the read
// is good, of one or two channels, and never more samples than the bytes could carry.
#include <cstdlib>

#include "engine/audio/wav_reader.hpp"
#include "fuzz_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kh::audio::WavRead read = kh::audio::read_wav(kh::fuzz::bytes_of(data, size));
  if ((read.status == kh::audio::WavStatus::Ok) != (read.sound != nullptr)) std::abort();
  if (read.sound) {
    const kh::audio::PcmSound& sound = *read.sound;
    if (sound.channels < 1 || sound.channels > 2 || sound.rate <= 0) std::abort();
    if (sound.samples.size() * 2 > size || sound.samples.size() % static_cast<size_t>(sound.channels)) std::abort();
  }
  return 0;
}
