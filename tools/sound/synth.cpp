/*
 * Builds sounds as float samples and writes them out as 16-bit WAV files. Each generator returns
 * its own mono buffer, which `Stereo::add` mixes into a buffer of fixed length; `reverb` and
 * `normalise` then rework that buffer in place. Mixing doesn't limit the sum, so levels can pass 1
 * until `normalise` scales them, and whatever is still above 1 is clipped on writing. Noise comes
 * from a generator seeded per call, so equal arguments give equal samples.
 */
#include "sound/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/files.hpp"
#include "core/rng.hpp"

namespace kh::sound {

namespace {

constexpr float kTwoPi = 6.2831853f;

size_t frames_of(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }

// One-pole low-pass, in place.
void low_pass(std::vector<float>& v, float hz) {
  // Share of the gap to the input closed per sample: at 900 Hz about 0.12, so faster changes are
  // smoothed away.
  const float a = 1.0f - std::exp(-kTwoPi * hz / kRate);
  float y = 0;
  for (float& x : v) x = y += a * (x - y);
}

}  // namespace

void Stereo::add(const std::vector<float>& mono, size_t at, float gain, float pan) {
  // Equal-power panning: the centre gives each side 0.707 of the gain, -1 gives the left all of
  // it. A pan outside -1..1 would take the root of a negative number.
  const float l = gain * std::sqrt(0.5f * (1.0f - pan)), r = gain * std::sqrt(0.5f * (1.0f + pan));
  // The buffer never grows: whatever runs past its end is dropped.
  for (size_t i = 0; i < mono.size() && at + i < frames(); ++i) {
    left[at + i] += mono[i] * l;
    right[at + i] += mono[i] * r;
  }
}

float note_hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

std::vector<float> pluck(float hz, float seconds, float brightness, uint32_t seed) {
  SeededRng rng(seed);
  std::vector<float> out(frames_of(seconds));
  // The loop's length sets the pitch: 440 Hz gives 100 samples. At least two are needed for the
  // averaging below to have a neighbour.
  const size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / hz));
  std::vector<float> line(period);
  for (float& v : line) v = float(rng.real_range(-1, 1));
  // A softer pluck starts from smoothed noise.
  for (int pass = 0; pass < int((1.0f - brightness) * 6); ++pass)
    for (size_t i = 1; i < period; ++i) line[i] = 0.5f * (line[i] + line[i - 1]);
  // Loss per trip round the loop: 0.999 up to 220 Hz, 0.99675 at 880 Hz. High notes also go round
  // more often, so they die away sooner.
  const float decay = 0.996f + 0.003f * std::min(1.0f, 220.0f / hz);
  size_t k = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t next = (k + 1) % period;
    const float v = line[k];
    line[k] = decay * 0.5f * (line[k] + line[next]);
    out[i] = v;
    k = next;
  }
  // Fade the last tenth so a note never ends in a click.
  const size_t fade = out.size() / 10;
  for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / fade;
  return out;
}

std::vector<float> flute(float hz, float seconds, float breath, uint32_t seed) {
  SeededRng rng(seed);
  std::vector<float> out(frames_of(seconds)), noise(out.size());
  for (float& v : noise) v = float(rng.real_range(-1, 1));
  low_pass(noise, hz * 2.5f);
  // Ramp lengths in frames, 3969 and 11025. The two ramps are multiplied, so a note under 0.34 s
  // never reaches full level.
  const float attack = 0.09f * kRate, release = 0.25f * kRate;
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    const float vibrato = 1.0f + 0.006f * std::sin(kTwoPi * 5.2f * t) * std::min(1.0f, t * 2.0f);
    // Phase is accumulated, not computed from `t`, so the vibrato bends the pitch without jumps in
    // the wave.
    phase += kTwoPi * hz * vibrato / kRate;
    const float env = std::min(1.0f, i / attack) * std::min(1.0f, (out.size() - i) / release);
    const float tone = std::sin(phase) + 0.18f * std::sin(2 * phase) + 0.05f * std::sin(3 * phase);
    out[i] = env * (tone * (1.0f - breath) + noise[i] * breath * 2.5f);
  }
  return out;
}

std::vector<float> drum(float seconds, float pitch_hz, uint32_t seed) {
  SeededRng rng(seed);
  std::vector<float> out(frames_of(seconds)), noise(out.size());
  for (float& v : noise) v = float(rng.real_range(-1, 1));
  low_pass(noise, 900);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    // The pitch drops quickly onto its note: for 100 Hz it starts at 240 and is near 107 after a
    // tenth of a second.
    const float f = pitch_hz * (1.0f + 1.4f * std::exp(-t * 30.0f));
    phase += kTwoPi * f / kRate;
    out[i] = std::sin(phase) * std::exp(-t * 7.0f) + noise[i] * 0.5f * std::exp(-t * 40.0f);
  }
  return out;
}

std::vector<float> bell(float hz, float seconds, const std::vector<float>& ratios, float decay) {
  std::vector<float> out(frames_of(seconds));
  for (size_t p = 0; p < ratios.size(); ++p) {
    // Higher partials start quieter and fade faster: the second has half the amplitude and 1.6
    // times the decay.
    const float f = hz * ratios[p], amp = 1.0f / (1.0f + p), d = decay * (1.0f + 0.6f * p);
    for (size_t i = 0; i < out.size(); ++i) {
      const float t = float(i) / kRate;
      // The last factor is a 2.5 ms rise that softens the onset.
      out[i] += amp * std::sin(kTwoPi * f * t) * std::exp(-t * d) * std::min(1.0f, t * 400.0f);
    }
  }
  return out;
}

std::vector<float> swept_noise(float seconds, float f0, float f1, float f2, uint32_t seed) {
  SeededRng rng(seed);
  std::vector<float> out(frames_of(seconds));
  float low = 0, band = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / std::max<size_t>(1, out.size());
    const float f = t < 0.5f ? f0 + (f1 - f0) * t * 2 : f1 + (f2 - f1) * (t - 0.5f) * 2;
    // The 8000 Hz cap holds `k` to about 1.08, which keeps the filter stable.
    const float k = 2.0f * std::sin(3.14159f * std::min(f, 8000.0f) / kRate);
    const float x = float(rng.real_range(-1, 1));
    low += k * band;
    band += k * (x - low - 0.35f * band);  // state-variable filter, band-pass output
    out[i] = band * std::sin(3.14159f * t);
  }
  return out;
}

// Four parallel feedback delays build the tail, then two all-passes in series thicken it. `room`
// must stay below 1 or the echoes grow. The length is unchanged, so a tail needs silence left at
// the end of the buffer.
void reverb(Stereo& s, float room, float mix) {
  for (std::vector<float>* ch : {&s.left, &s.right}) {
    const bool right = ch == &s.right;
    std::vector<float> wet(ch->size(), 0.0f);
    for (int delay_ms : {29, 37, 41, 43}) {
      // The right channel's delays are 2 ms longer (1367 frames against 1278 for the first), so
      // the two tails differ and sound wide.
      const size_t d = size_t((delay_ms + (right ? 2 : 0)) * kRate / 1000);
      std::vector<float> buf(d, 0.0f);
      size_t k = 0;
      for (size_t i = 0; i < ch->size(); ++i) {
        const float y = buf[k];
        buf[k] = (*ch)[i] + y * room;
        wet[i] += y * 0.25f;
        k = (k + 1) % d;
      }
    }
    for (int delay_ms : {5, 2}) {
      const size_t d = size_t(delay_ms * kRate / 1000);
      std::vector<float> buf(d, 0.0f);
      size_t k = 0;
      for (float& x : wet) {
        const float y = buf[k];
        buf[k] = x + y * 0.5f;
        // Uses the value just stored, so the order matters: an input of 1 gives -0.5 now and 0.75
        // after `d` frames.
        x = y - 0.5f * buf[k];
        k = (k + 1) % d;
      }
    }
    for (size_t i = 0; i < ch->size(); ++i) (*ch)[i] = (*ch)[i] * (1.0f - mix) + wet[i] * mix;
  }
}

void normalise(std::vector<float>& mono, float peak) {
  // The tiny floor avoids dividing by zero, so silence stays silent.
  float top = 1e-6f;
  for (float v : mono) top = std::max(top, std::fabs(v));
  for (float& v : mono) v *= peak / top;
}

void normalise(Stereo& s, float peak) {
  float top = 1e-6f;
  // One peak is shared by both channels, which preserves the panning.
  for (size_t i = 0; i < s.frames(); ++i) top = std::max({top, std::fabs(s.left[i]), std::fabs(s.right[i])});
  for (size_t i = 0; i < s.frames(); ++i) {
    s.left[i] *= peak / top;
    s.right[i] *= peak / top;
  }
}

namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order.
void put16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}
void put32(std::string& out, uint32_t v) {
  put16(out, uint16_t(v & 0xffff));
  put16(out, uint16_t(v >> 16));
}
// Clamping first prevents wrap-around: 1.5 becomes 32767, and -1 becomes -32767.
int16_t sample(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

// Samples are interleaved frame by frame, so each channel must hold at least `frames` samples.
bool write_frames(const std::string& path, int channels, size_t frames,
                  const std::vector<const std::vector<float>*>& chans) {
  const uint32_t data_bytes = uint32_t(frames * channels * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes.
  put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, uint16_t(channels));
  put32(out, kRate);
  // Bytes per second, 176400 for stereo; the next field is bytes per frame, 4 for stereo.
  put32(out, kRate * channels * 2);
  put16(out, uint16_t(channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, data_bytes);
  for (size_t i = 0; i < frames; ++i)
    for (const std::vector<float>* c : chans) put16(out, uint16_t(sample((*c)[i])));
  return !write_file_atomic(path, out);
}

}  // namespace

bool write_wav(const std::string& path, const Stereo& s) {
  return write_frames(path, 2, s.frames(), {&s.left, &s.right});
}

bool write_wav(const std::string& path, const std::vector<float>& mono) {
  return write_frames(path, 1, mono.size(), {&mono});
}

}  // namespace kh::sound
