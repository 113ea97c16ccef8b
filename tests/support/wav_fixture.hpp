#pragma once
// Builds small WAV files byte by byte, so each test shows the layout it reads.
#include <cstdint>
#include <string>
#include <vector>

namespace kh::testing {

inline std::string le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

// A chunk with its declared size (the body's own by default) and the pad byte of an odd size.
inline std::string chunk(const std::string& id, const std::string& body, int64_t declared = -1) {
  std::string out = id + le(static_cast<uint32_t>(declared < 0 ? body.size() : declared), 4) + body;
  if (body.size() % 2) out += '\0';
  return out;
}

inline std::string fmt_chunk(int channels, int rate, int bits) {
  return chunk("fmt ", le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * bits / 8, 4) +
                           le(channels * bits / 8, 2) + le(bits, 2));
}

inline std::string pcm(const std::vector<int16_t>& samples) {
  std::string out;
  for (int16_t s : samples) out += le(static_cast<uint16_t>(s), 2);
  return out;
}

inline std::string riff(const std::string& chunks, const std::string& form = "WAVE") {
  return "RIFF" + le(static_cast<uint32_t>(4 + chunks.size()), 4) + form + chunks;
}

// A valid file: 16-bit samples at the given rate and channel count.
inline std::string wav(int channels, int rate, const std::vector<int16_t>& samples) {
  return riff(fmt_chunk(channels, rate, 16) + chunk("data", pcm(samples)));
}

}  // namespace kh::testing
