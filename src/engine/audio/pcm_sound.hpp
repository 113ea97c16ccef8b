#pragma once
// A sound held in memory as signed 16-bit PCM, ready for a player.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kh::audio {

struct PcmSound {
  int rate = 44100;
  int channels = 2;              // 1 (mono) or 2 (stereo), samples interleaved
  std::vector<int16_t> samples;
  bool looping = false;          // a looping sound repeats over all its frames
  std::string source;            // the file it came from, for logs and tests

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

}  // namespace kh::audio
