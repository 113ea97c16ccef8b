/*
 * Reads 16-bit PCM WAV data into a PcmSound. read_wav checks the file header, walks the chunks for
 * the format and the samples, validates what it found and has deinterleave copy the samples;
 * read_wav_file adds the file access and the source path. Failures go through failed, which
 * returns a status and no sound.
 */
#include "engine/audio/wav_reader.hpp"

#include <algorithm>
#include <cstdint>

#include "core/files.hpp"

namespace kh::audio {

namespace {

constexpr size_t kHeaderBytes = 44;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFmtBytes = 16;

uint16_t u16_at(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                               static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// Little-endian: the bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t u32_at(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(u16_at(bytes, at)) | static_cast<uint32_t>(u16_at(bytes, at + 2)) << 16;
}

WavRead failed(WavStatus status, const WavRead& so_far = {}) {
  // Format values read so far are kept, so the caller can still see what was refused.
  WavRead out = so_far;
  out.status = status;
  out.sound.reset();
  return out;
}

// Keeps the first one or two channels of each whole frame.
std::shared_ptr<PcmSound> deinterleave(std::string_view pcm, int rate, int channels) {
  auto sound = std::make_shared<PcmSound>();
  sound->rate = rate;
  sound->channels = channels > 1 ? 2 : 1;
  const size_t frame_bytes = static_cast<size_t>(channels) * 2;
  // channels must not be 0 here; read_wav checks that first. Bytes after the last whole frame are
  // dropped: with 6 channels, 100 bytes hold 8 frames of 12 and leave 4.
  const size_t frames = pcm.size() / frame_bytes;
  sound->samples.reserve(frames * static_cast<size_t>(sound->channels));
  for (size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < sound->channels; ++c)
      sound->samples.push_back(
          static_cast<int16_t>(u16_at(pcm, f * frame_bytes + static_cast<size_t>(c) * 2)));
  }
  return sound;
}

}  // namespace

WavRead read_wav(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes) return failed(WavStatus::TooSmall);
  if (bytes.substr(0, 4) != "RIFF") return failed(WavStatus::NotRiff);
  if (bytes.substr(8, 4) != "WAVE") return failed(WavStatus::NotWave);

  WavRead read;
  // These values stand when no usable format chunk comes before the samples.
  read.channels = 2;
  read.rate = 44100;
  read.bits = 16;
  std::string_view pcm;
  // The first chunk follows the RIFF id, the size field and the WAVE id, 4 bytes each.
  size_t at = 12;
  while (at + kChunkHeaderBytes <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const uint64_t size = u32_at(bytes, at + 4);
    const uint64_t body = at + kChunkHeaderBytes;
    // A chunk that claims more bytes than remain ends the walk and is not used, even if it is the
    // data chunk.
    if (body + size > bytes.size()) break;
    if (id == "fmt " && size >= kFmtBytes) {
      read.channels = u16_at(bytes, body + 2);
      read.rate = static_cast<int>(std::min<uint32_t>(u32_at(bytes, body + 4), INT32_MAX));
      read.bits = u16_at(bytes, body + 14);
    } else if (id == "data") {
      pcm = bytes.substr(body, size);
      break;
    }
    // Chunks start at even offsets, so an odd size has a pad byte: a 5-byte chunk at 12 has its
    // body at 20 and the next chunk at 26.
    at = body + size + (size & 1);
  }

  if (pcm.empty()) return failed(WavStatus::NoPcm, read);
  if (read.bits != 16) return failed(WavStatus::NotSixteenBit, read);
  if (read.rate <= 0 || read.channels <= 0) return failed(WavStatus::BadFormat, read);
  // Less than one whole frame would give a sound without samples.
  if (pcm.size() < static_cast<size_t>(read.channels) * 2) return failed(WavStatus::NoPcm, read);
  read.sound = deinterleave(pcm, read.rate, read.channels);
  return read;
}

WavRead read_wav_file(const std::string& path) {
  const auto bytes = read_file(path);
  if (!bytes) return failed(WavStatus::Missing);
  WavRead read = read_wav(*bytes);
  if (read.sound) read.sound->source = path;
  return read;
}

}  // namespace kh::audio
