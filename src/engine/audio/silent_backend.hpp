#pragma once
// A backend that makes no sound and remembers what it was asked, for tests and for machines
// without a sound device. Its one-shot sounds never end on their own: `finish` ends one.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace kh::audio {

class SilentBackend;

class SilentPlayer final : public AudioPlayer {
 public:
  SilentPlayer(SilentBackend& backend, int index) : backend_(&backend), index_(index) {}
  ~SilentPlayer() override;

  void play() override;
  void stop() override { playing_ = false; }
  bool playing() const override { return playing_; }

  int index() const { return index_; }  // order of creation, from 0
  int plays() const { return plays_; }
  // As if the sound had reached its end.
  void finish() { playing_ = false; }

 protected:
  void apply_volume() override {}

 private:
  friend class SilentBackend;
  SilentBackend* backend_;
  int index_;
  int plays_ = 0;
  bool playing_ = false;
};

class SilentBackend final : public AudioBackend {
 public:
  ~SilentBackend() override;
  std::unique_ptr<AudioPlayer> make_player() override;

  struct Play {
    int player;          // the player's index
    std::string source;  // the sound's source
  };
  // Every start of a sound, in order.
  const std::vector<Play>& plays() const { return plays_; }
  void clear_plays() { plays_.clear(); }
  // The player of that index, or null once it is gone.
  SilentPlayer* player(int index) const;
  int player_count() const { return static_cast<int>(players_.size()); }

 private:
  friend class SilentPlayer;
  std::vector<SilentPlayer*> players_;
  std::vector<Play> plays_;
};

}  // namespace kh::audio
