// The music loops and sounds, synthesised: pentatonic tunes on plucked strings and flute, a
// soft drum under the battle, and the click and six battle sounds.
#include <cmath>

#include "art/jobs.hpp"
#include "core/rng.hpp"
#include "sound/synth.hpp"

using namespace kh::sound;
using kh::art::Job;

namespace {

// gong, shang, jue, zhi, yu
constexpr int kPentatonic[5] = {0, 2, 4, 7, 9};

int degree_midi(int root, int degree) {
  const int octave = degree >= 0 ? degree / 5 : -((4 - degree) / 5);
  return root + 12 * octave + kPentatonic[((degree % 5) + 5) % 5];
}

struct Tune {
  float bpm;
  int bars;           // of four beats
  int root;           // MIDI note of the tonic
  int tonic;          // degree the tune rests on: 0 gong, 4 yu ...
  float busyness;     // 0 sparse .. 1 full
  float brightness;   // of the plucks
  bool drum;
  uint32_t seed;
};

// The motif the season tunes share, as degrees above the tonic, one per beat (-99 a rest).
const std::vector<int> kMotif = {0, 2, 4, 3, 2, -99, 1, 0};

struct Note {
  float beat, beats;
  int degree;
};

// Four-bar phrases: the motif, the motif lifted, a free answer, the motif come home. The last
// bar ends in a rest, so the loop breathes before it starts again.
std::vector<Note> melody(const Tune& t, kh::SeededRng& rng) {
  std::vector<Note> out;
  for (int bar = 0; bar < t.bars; bar += 2) {
    const int phrase = (bar / 2) % 4;
    const bool last = bar + 2 >= t.bars;
    int lift = phrase == 1 ? 1 : phrase == 2 ? 2 : 0;
    for (int i = 0; i < 8; ++i) {
      const float beat = bar * 4.0f + i;
      if (last && i >= 6) break;
      int d = kMotif[i];
      if (phrase == 2 && rng.randf() < 0.6) d = int(rng.range(0, 5));
      if (d == -99 || rng.randf() > 0.35 + 0.65 * t.busyness) continue;
      float beats = (i % 4 == 3 || (last && i == 5)) ? 2.0f : 1.0f;
      if (t.busyness < 0.3f) beats *= 1.6f;
      out.push_back({beat, beats, t.tonic + d + lift});
    }
  }
  return out;
}

void render_tune(const Tune& t, const std::string& path) {
  kh::SeededRng rng(t.seed);
  const float beat_s = 60.0f / t.bpm;
  const size_t loop = size_t(t.bars * 4 * beat_s * kRate);
  // Two passes of the loop; the second, which carries the first's ringing tails, is kept, so
  // its end flows into its start. The cut lies a little before the downbeat, inside the
  // ringing, never on a note's attack.
  Stereo mix(loop * 2 + size_t(4 * kRate));
  auto at = [&](float beat, int pass) { return size_t(beat * beat_s * kRate) + pass * loop; };
  const std::vector<Note> tune = melody(t, rng);
  for (int pass = 0; pass < 2; ++pass) {
    kh::SeededRng voice(t.seed + 17);
    for (int bar = 0; bar < t.bars; ++bar) {
      // The low string: the tonic or its fifth at the start of each bar.
      const int bass = t.tonic + (bar % 4 == 2 ? 3 : 0) - 5;
      mix.add(pluck(note_hz(degree_midi(t.root, bass)), 3.5f, 0.3f, voice.next_u32()), at(bar * 4.0f, pass), 0.55f, -0.2f);
      // Plucked figures between, thicker as the tune is busier.
      const int steps = t.drum ? 8 : 4;
      for (int s = 0; s < steps; ++s) {
        const float beat = bar * 4.0f + s * 4.0f / steps;
        if (!t.drum && s > 0 && voice.randf() > 0.25 + 0.7 * t.busyness) continue;
        const int figure = t.drum ? std::vector<int>{0, 0, 2, 0, 3, 0, 2, 1}[s] : int(voice.range(0, 4));
        const float pan = (s % 2 ? 0.35f : -0.1f);
        mix.add(pluck(note_hz(degree_midi(t.root, t.tonic + figure)), t.drum ? 1.2f : 2.5f, t.brightness, voice.next_u32()),
                at(beat, pass), t.drum ? 0.32f : 0.38f, pan);
      }
      if (t.drum)
        for (int b = 0; b < 4; ++b)
          mix.add(drum(0.6f, b == 0 ? 58.0f : 70.0f, voice.next_u32()), at(bar * 4.0f + b, pass), b == 0 ? 0.6f : 0.35f, 0.0f);
    }
    for (const Note& n : tune)
      mix.add(flute(note_hz(degree_midi(t.root + 12, n.degree)), n.beats * beat_s * 0.95f, 0.18f, voice.next_u32()),
              at(n.beat, pass), 0.3f, 0.15f);
  }
  reverb(mix, 0.72f, 0.3f);
  const size_t lead = kRate / 10;
  Stereo out(loop);
  for (size_t i = 0; i < loop; ++i) {
    out.left[i] = mix.left[loop - lead + i];
    out.right[i] = mix.right[loop - lead + i];
  }
  normalise(out, 0.7f);
  write_wav(path, out);
}

Job tune_job(const std::string& name, Tune t) {
  return {"assets/music/bgm/" + name + ".wav", [t](const std::string& path) {
            render_tune(t, path);
            return true;
          }};
}

std::vector<float> envelope(std::vector<float> v, float attack_s) {
  for (size_t i = 0; i < v.size(); ++i) v[i] *= std::min(1.0f, float(i) / (attack_s * kRate + 1));
  return v;
}

std::vector<float> mixed(const std::vector<std::vector<float>>& parts) {
  size_t n = 0;
  for (const auto& p : parts) n = std::max(n, p.size());
  std::vector<float> out(n, 0.0f);
  for (const auto& p : parts)
    for (size_t i = 0; i < p.size(); ++i) out[i] += p[i];
  return out;
}

Job sound_job(const std::string& path, std::vector<float> (*make)()) {
  return {path, [make](const std::string& full) {
            std::vector<float> v = make();
            normalise(v, 0.8f);
            return write_wav(full, v);
          }};
}

// A short wooden tick.
std::vector<float> click() {
  std::vector<float> tick = bell(1750, 0.09f, {1.0f, 2.3f}, 60.0f);
  std::vector<float> knock = swept_noise(0.05f, 2600, 2200, 1800, 5);
  return mixed({tick, knock});
}

std::vector<float> whoosh() { return swept_noise(0.55f, 300, 3200, 700, 11); }

std::vector<float> shimmer() {
  std::vector<std::vector<float>> parts;
  for (int i = 0; i < 5; ++i) {
    std::vector<float> b = bell(note_hz(float(degree_midi(79, i))), 1.1f, {1.0f, 2.0f}, 3.5f);
    std::vector<float> delayed(size_t(i * 0.07f * kRate), 0.0f);
    delayed.insert(delayed.end(), b.begin(), b.end());
    parts.push_back(delayed);
  }
  return mixed(parts);
}

std::vector<float> crack() {
  std::vector<float> thump = drum(0.6f, 52, 21);
  std::vector<float> snap = swept_noise(0.12f, 4000, 2500, 1200, 22);
  for (float& v : snap) v *= 1.6f;
  return mixed({thump, snap, bell(2400, 0.1f, {1.0f, 1.7f}, 40.0f)});
}

std::vector<float> chime() {
  std::vector<std::vector<float>> parts;
  for (int i = 0; i < 3; ++i) {
    std::vector<float> b = bell(note_hz(float(degree_midi(72, i * 2))), 1.4f, {1.0f, 2.76f, 5.4f}, 2.6f);
    std::vector<float> delayed(size_t(i * 0.12f * kRate), 0.0f);
    delayed.insert(delayed.end(), b.begin(), b.end());
    parts.push_back(delayed);
  }
  return mixed(parts);
}

std::vector<float> gong() { return envelope(bell(92, 2.0f, {1.0f, 1.48f, 2.0f, 2.73f, 3.9f}, 1.6f), 0.01f); }

std::vector<float> falling_drone() {
  std::vector<float> out(size_t(1.4f * kRate));
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / kRate;
    phase += 6.2831853f * (260.0f * std::exp(-t * 0.9f) + 60.0f) / kRate;
    const float saw = std::fmod(phase / 6.2831853f, 1.0f) * 2.0f - 1.0f;
    const float tremolo = 0.75f + 0.25f * std::sin(6.2831853f * 7.0f * t);
    out[i] = (0.6f * saw + 0.4f * std::sin(phase)) * tremolo * std::min(1.0f, t * 20.0f) * std::min(1.0f, (1.4f - t) * 4.0f);
  }
  // Dull it: a falling drone, not a buzz.
  float y = 0;
  for (float& v : out) v = y += 0.08f * (v - y);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string battle_sfx = "assets/music/battle/battle-effect-";
  const std::vector<Job> jobs = {
      tune_job("main", {60, 8, 62, 0, 0.35f, 0.45f, false, 301}),
      tune_job("spring", {84, 12, 64, 0, 0.8f, 0.75f, false, 302}),
      tune_job("summer", {76, 10, 62, 0, 1.0f, 0.6f, false, 303}),
      tune_job("autumn", {60, 8, 57, 4, 0.5f, 0.4f, false, 304}),
      tune_job("winter", {52, 7, 60, 4, 0.15f, 0.35f, false, 305}),
      tune_job("battle", {100, 12, 50, 4, 0.6f, 0.55f, true, 306}),
      sound_job("assets/music/effect/click.wav", click),
      sound_job(battle_sfx + "physical-slash-v1.wav", whoosh),
      sound_job(battle_sfx + "magic-swirl-v1.wav", shimmer),
      sound_job(battle_sfx + "critical-burst-v1.wav", crack),
      sound_job(battle_sfx + "healing-wave-v1.wav", chime),
      sound_job(battle_sfx + "guard-seal-v1.wav", gong),
      sound_job(battle_sfx + "debuff-curse-v1.wav", falling_drone),
  };
  return kh::art::run_jobs(argc, argv, jobs);
}
