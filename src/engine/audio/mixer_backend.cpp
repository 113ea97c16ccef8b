/*
 * Plays sounds on SDL2_mixer channels. Playing asks the backend for the sound as a chunk in the
 * device's format, which chunk_for converts on first use and keeps under the sound's address, then
 * starts it on the player's own channel. The cache holds sounds weakly while players hold them
 * strongly, so a chunk outlives its use by a player and is freed at a later chunk_for call or with
 * the backend.
 */
#include "engine/audio/mixer_backend.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/log.hpp"
#include "engine/audio/decibels.hpp"
#include "engine/audio/silent_backend.hpp"

namespace kh::audio {

namespace {

class MixerPlayer final : public AudioPlayer {
 public:
  MixerPlayer(MixerBackend& backend, int channel) : backend_(backend), channel_(channel) {}
  ~MixerPlayer() override { Mix_HaltChannel(channel_); }

  void play() override {
    if (!sound()) return;
    Mix_Chunk* chunk = backend_.chunk_for(sound());
    if (!chunk) return;
    Mix_HaltChannel(channel_);
    apply_volume();
    // A loop count of -1 repeats until halted; 0 plays once.
    if (Mix_PlayChannel(channel_, chunk, sound()->looping ? -1 : 0) < 0) {
      log::warning(std::string("Audio: cannot play ") + sound()->source + " (" + Mix_GetError() + ")");
      return;
    }
    chunk_ = chunk;
  }
  void stop() override {
    Mix_HaltChannel(channel_);
    chunk_ = nullptr;
  }
  bool playing() const override {
    // chunk_ stays set after a one-shot sound runs out, so the channel itself has to be asked as
    // well.
    return chunk_ && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_;
  }

 protected:
  void apply_volume() override {
    // Gain above 0 dB is cut to full volume. At -6 dB the amplitude is about 0.501, giving 64 of
    // 128; at -80 dB it rounds to 0.
    const double amplitude = std::clamp(amplitude_from_db(volume_db()), 0.0, 1.0);
    Mix_Volume(channel_, static_cast<int>(std::lround(amplitude * MIX_MAX_VOLUME)));
  }

 private:
  MixerBackend& backend_;
  int channel_;
  Mix_Chunk* chunk_ = nullptr;
};

Mix_Chunk* cannot_convert(const PcmSound& sound, const std::string& reason) {
  log::warning("Audio: cannot convert " + sound.source + " (" + reason + ")");
  return nullptr;
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The message is copied before the audio subsystem, started above, is shut down again.
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may open with other values than those requested, so the real ones are read back for
  // chunk_for to convert to.
  Mix_QuerySpec(&rate, &format, &channels);
  // Channels are handed out to players one by one and never mixed on their own.
  Mix_AllocateChannels(0);
  return std::unique_ptr<MixerBackend>(new MixerBackend(rate, format, channels));
}

MixerBackend::~MixerBackend() {
  // Playback stops first, then chunks are freed while the mixer is still open; the sample bytes go
  // last, with the map.
  Mix_HaltChannel(-1);
  for (auto& [key, converted] : converted_) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioPlayer> MixerBackend::make_player() {
  // The third player gets channel 2 and raises the count to 3. Numbers are not handed out again
  // when a player goes.
  const int channel = channels_reserved_++;
  Mix_AllocateChannels(channels_reserved_);
  Mix_ReserveChannels(channels_reserved_);
  return std::make_unique<MixerPlayer>(*this, channel);
}

void MixerBackend::drop_unused_chunks() {
  for (auto it = converted_.begin(); it != converted_.end();) {
    if (it->second.owner.expired()) {
      Mix_FreeChunk(it->second.chunk);
      it = converted_.erase(it);
    } else {
      ++it;
    }
  }
}

Mix_Chunk* MixerBackend::chunk_for(const std::shared_ptr<const PcmSound>& sound) {
  // Keys are bare addresses, so dead entries must go before the lookup; otherwise a new sound at a
  // reused address could get the old one's chunk.
  drop_unused_chunks();
  if (auto found = converted_.find(sound.get()); found != converted_.end()) return found->second.chunk;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(sound->channels), sound->rate, format_,
                        static_cast<Uint8>(channels_), rate_) < 0) {
    return cannot_convert(*sound, SDL_GetError());
  }
  const size_t source_bytes = sound->samples.size() * sizeof(int16_t);
  // The conversion works in place, so the buffer needs room for its largest stage: 2000 source
  // bytes with a len_mult of 2 take 4000.
  const size_t growth = static_cast<size_t>(std::max(cvt.len_mult, 1));
  // Dividing the limit avoids overflow in the product and keeps the length within the int that
  // cvt.len holds.
  if (source_bytes == 0 || source_bytes > static_cast<size_t>(INT32_MAX) / growth) {
    return cannot_convert(*sound, "empty or too long");
  }
  Converted converted;
  converted.owner = sound;
  converted.bytes.resize(source_bytes * growth);
  std::memcpy(converted.bytes.data(), sound->samples.data(), source_bytes);
  cvt.buf = converted.bytes.data();
  cvt.len = static_cast<int>(source_bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    return cannot_convert(*sound, SDL_GetError());
  }
  // len_cvt is filled in only by a conversion; without one the source size stands.
  const size_t converted_bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : source_bytes;
  converted.bytes.resize(converted_bytes);
  // The chunk points into bytes without copying, so the buffer must not be reallocated from here
  // on. Moving the vector into the map keeps its storage in place.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted_bytes));
  if (!converted.chunk) return nullptr;
  Mix_Chunk* chunk = converted.chunk;
  converted_.emplace(sound.get(), std::move(converted));
  return chunk;
}

std::unique_ptr<AudioBackend> open_audio_backend() {
  std::string error;
  if (auto mixer = MixerBackend::open(error)) return mixer;
  log::warning("Audio: no sound device, the game runs silent (" + error + ")");
  return std::make_unique<SilentBackend>();
}

}  // namespace kh::audio
