#pragma once
// The sound output. A backend hands out players; each player is one voice of the output that
// plays one sound at a time, from its start, at its own volume. Everything is called from the
// game thread.
#include <memory>

#include "engine/audio/pcm_sound.hpp"

namespace kh::audio {

constexpr double kSilentDb = -80.0;

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  AudioPlayer() = default;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // A new sound stops whatever the player was playing.
  void set_sound(std::shared_ptr<const PcmSound> sound) {
    stop();
    sound_ = std::move(sound);
  }
  const std::shared_ptr<const PcmSound>& sound() const { return sound_; }

  void set_volume_db(double db) {
    volume_db_ = db;
    apply_volume();
  }
  double volume_db() const { return volume_db_; }

  // Starts the sound from its beginning, cutting what was playing; nothing without a sound.
  virtual void play() = 0;
  virtual void stop() = 0;
  // True while a sound sounds: a looping one until stopped, a one-shot one until its end.
  virtual bool playing() const = 0;

 protected:
  virtual void apply_volume() = 0;

 private:
  std::shared_ptr<const PcmSound> sound_;
  double volume_db_ = 0.0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::unique_ptr<AudioPlayer> make_player() = 0;
};

// The sound device when one opens, else the silent backend with one warning in the log.
std::unique_ptr<AudioBackend> open_audio_backend();

}  // namespace kh::audio
