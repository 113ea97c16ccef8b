#pragma once
// Reads RIFF WAVE files of 16-bit PCM. Files of more than two channels keep their first two;
// nothing is ever read past the end of the bytes given.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/pcm_sound.hpp"

namespace kh::audio {

enum class WavStatus {
  Ok,
  Missing,        // no such file
  TooSmall,       // shorter than a 44-byte header
  NotRiff,
  NotWave,
  NoPcm,          // no "data" chunk inside the file, or less than one frame in it
  NotSixteenBit,  // bits per sample other than 16 (see `bits`)
  BadFormat,      // a sample rate or channel count of 0
};

struct WavRead {
  WavStatus status = WavStatus::Ok;
  int bits = 16;   // as the "fmt " chunk gives them
  int rate = 0;
  int channels = 0;
  std::shared_ptr<PcmSound> sound;  // set when status is Ok; never looping
};

WavRead read_wav(std::string_view bytes);
WavRead read_wav_file(const std::string& path);

}  // namespace kh::audio
