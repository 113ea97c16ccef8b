#pragma once
// A small synthesiser for the game's music and sounds: plucked strings (Karplus-Strong), a
// breathy flute, a soft drum, bells, and a reverb, all into a stereo float buffer.
#include <cstdint>
#include <string>
#include <vector>

namespace kh::sound {

inline constexpr int kRate = 44100;

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t frames() const { return left.size(); }
  // Adds a mono signal starting at a frame, placed by pan (-1 left .. 1 right).
  void add(const std::vector<float>& mono, size_t at, float gain, float pan);
};

// MIDI note to frequency.
float note_hz(float midi);

std::vector<float> pluck(float hz, float seconds, float brightness, uint32_t seed);
std::vector<float> flute(float hz, float seconds, float breath, uint32_t seed);
std::vector<float> drum(float seconds, float pitch_hz, uint32_t seed);
// A struck bell or gong: decaying partials at the given ratios of the fundamental.
std::vector<float> bell(float hz, float seconds, const std::vector<float>& ratios, float decay);
// Noise through a band-pass whose centre moves from f0 to f1 (and back to f2) over its length.
std::vector<float> swept_noise(float seconds, float f0, float f1, float f2, uint32_t seed);

// Schroeder reverb in place; `mix` is the wet share.
void reverb(Stereo& s, float room, float mix);
// Scales to the given peak (0..1).
void normalise(Stereo& s, float peak);
void normalise(std::vector<float>& mono, float peak);

// Writes 16-bit PCM WAV at kRate, stereo or mono; false on failure.
bool write_wav(const std::string& path, const Stereo& s);
bool write_wav(const std::string& path, const std::vector<float>& mono);

}  // namespace kh::sound
