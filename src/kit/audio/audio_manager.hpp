#pragma once
// The audio service: one node that lives outside the screens for the whole run. It plays the
// music of each screen (the title and founding screens share one track, the battle has its
// own, the others play the season of the save) with a cross-fade when the track changes; gives
// every button of every screen its click; plays the sound of each battle effect shown; and
// keeps the player's audio settings in the settings file.
//
// Its players are made in this order: music players A and B, the three click voices, the four
// battle voices.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.hpp"
#include "engine/node.hpp"
#include "kit/audio/audio_settings.hpp"
#include "kit/audio/sound_cache.hpp"

namespace kh {

class Tween;

class AudioManager final : public Node {
 public:
  static constexpr std::string_view kServiceName = "AudioManager";
  static constexpr std::string_view kClickPath = "assets/music/effect/click.wav";
  static constexpr std::string_view kHookedTag = "audio_click_hooked";
  static constexpr double kFadeSeconds = 0.8;
  static constexpr int kClickVoices = 3;
  static constexpr int kBattleVoices = 4;

  // Reads the settings file, builds the players and loads the click. It starts watching the
  // tree, and chooses the first track, once it enters the tree.
  explicit AudioManager(std::unique_ptr<audio::AudioBackend> backend);
  ~AudioManager() override;

  int music_volume() const { return settings_.music_volume; }
  int sfx_volume() const { return settings_.sfx_volume; }
  bool click_enabled() const { return settings_.click_enabled; }
  bool battle_enabled() const { return settings_.battle_enabled; }

  // Each setter applies its value at once and writes the settings file.
  void set_music_volume(int percent);
  void set_sfx_volume(int percent);
  void set_click_enabled(bool on);
  void set_battle_enabled(bool on);

  // The sound of the effect picture being shown, when battle sounds are on.
  void play_battle_effect(std::string_view picture);
  // The click, when clicks are on; every button is connected to it.
  void play_click();
  // Chooses the track of the current screen and cross-fades to it.
  void refresh_bgm();
  // The samples of every sound read so far, which are kept for the run.
  std::size_t sound_bytes() const { return sounds_.bytes(); }

  // The music track now chosen (empty before the first) and the player that carries it.
  const std::string& current_track() const { return current_track_; }
  const audio::AudioPlayer& active_music() const { return *music_[active_]; }
  bool fading() const;

 protected:
  void on_enter_tree() override;

 private:
  void watch(Node& node);
  void apply_volumes();
  void save_settings();
  double music_db() const;
  double sfx_db() const;
  std::string current_season() const;
  void cross_fade(const std::string& track, std::shared_ptr<const audio::PcmSound> sound);
  void end_fade(audio::AudioPlayer& outgoing);

  AudioSettings settings_;
  std::unique_ptr<audio::AudioBackend> backend_;
  std::array<std::unique_ptr<audio::AudioPlayer>, 2> music_;
  std::array<std::unique_ptr<audio::AudioPlayer>, kClickVoices> click_voices_;
  std::array<std::unique_ptr<audio::AudioPlayer>, kBattleVoices> battle_voices_;
  int active_ = 0;
  int next_click_ = 0;
  int next_battle_ = 0;
  std::shared_ptr<const audio::PcmSound> click_;
  SoundCache sounds_;
  std::string current_track_;
  std::shared_ptr<Tween> fade_;
};

}  // namespace kh
