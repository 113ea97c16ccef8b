#include "kit/audio/audio_manager.hpp"

#include <algorithm>
#include <span>

#include "engine/audio/decibels.hpp"
#include "engine/button.hpp"
#include "engine/scene_tree.hpp"
#include "engine/screen.hpp"
#include "engine/tween.hpp"
#include "kit/audio/music_choice.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"

namespace kh {

namespace {

using audio::AudioPlayer;
using audio::kSilentDb;

// An amplitude at or below this is silence.
constexpr double kSilentAmplitude = 0.0001;

// A player's volume as a linear amplitude, for the fade's tracks.
Property<double> amplitude_of(AudioPlayer& player) {
  return {
      [&player] { return audio::amplitude_from_db(player.volume_db()); },
      [&player](const double& amplitude) {
        player.set_volume_db(amplitude <= kSilentAmplitude ? kSilentDb : audio::db_from_amplitude(amplitude));
      },
  };
}

// Plays the sound on the voice whose turn it is, cutting what that voice was playing.
void play_in_turn(std::span<std::unique_ptr<AudioPlayer>> voices, int& next,
                  std::shared_ptr<const audio::PcmSound> sound) {
  AudioPlayer& voice = *voices[static_cast<size_t>(next)];
  voice.set_sound(std::move(sound));
  voice.play();
  next = (next + 1) % static_cast<int>(voices.size());
}

}  // namespace

AudioManager::AudioManager(std::unique_ptr<audio::AudioBackend> backend)
    : Node(std::string(kServiceName)),
      settings_(read_audio_settings(audio_settings_path())),
      backend_(std::move(backend)) {
  for (auto& player : music_) {
    player = backend_->make_player();
    player->set_volume_db(kSilentDb);
  }
  for (auto& voice : click_voices_) voice = backend_->make_player();
  for (auto& voice : battle_voices_) voice = backend_->make_player();
  click_ = load_sound(std::string(kClickPath), SoundUse::OneShot);
  apply_volumes();
}

AudioManager::~AudioManager() = default;

void AudioManager::on_enter_tree() {
  tree()->node_added.connect(*this, [this](Node& node) { watch(node); });
  tree()->call_deferred(*this, [this] { refresh_bgm(); });
}

void AudioManager::watch(Node& node) {
  // Every kind of button clicks, once in its life however often it enters the tree.
  if (auto* button = dynamic_cast<Button*>(&node); button && !button->has_tag(kHookedTag)) {
    button->set_tag(std::string(kHookedTag));
    button->pressed.connect(*this, [this] { play_click(); });
  }
  if (dynamic_cast<Screen*>(&node)) tree()->call_deferred(*this, [this] { refresh_bgm(); });
}

double AudioManager::music_db() const { return volume_db(settings_.music_volume, kMusicOffsetDb); }
double AudioManager::sfx_db() const { return volume_db(settings_.sfx_volume, kSfxOffsetDb); }

bool AudioManager::fading() const { return fade_ && fade_->running(); }

void AudioManager::apply_volumes() {
  if (!fading()) music_[active_]->set_volume_db(music_db());
  for (auto& voice : click_voices_) voice->set_volume_db(sfx_db());
  for (auto& voice : battle_voices_) voice->set_volume_db(sfx_db());
}

void AudioManager::save_settings() {
  if (SaveManager* save = services().get<SaveManager>()) save->ensure_dir();
  write_audio_settings(audio_settings_path(), settings_);
}

void AudioManager::set_music_volume(int percent) {
  settings_.music_volume = std::clamp(percent, 0, 100);
  apply_volumes();
  save_settings();
}

void AudioManager::set_sfx_volume(int percent) {
  settings_.sfx_volume = std::clamp(percent, 0, 100);
  apply_volumes();
  save_settings();
}

void AudioManager::set_click_enabled(bool on) {
  settings_.click_enabled = on;
  save_settings();
}

void AudioManager::set_battle_enabled(bool on) {
  settings_.battle_enabled = on;
  save_settings();
}

void AudioManager::play_click() {
  if (!settings_.click_enabled || !click_) return;
  play_in_turn(click_voices_, next_click_, click_);
}

void AudioManager::play_battle_effect(std::string_view picture) {
  if (!settings_.battle_enabled) return;
  auto sound = sounds_.get(battle_sound_for(picture), SoundUse::OneShot);
  if (!sound) return;
  play_in_turn(battle_voices_, next_battle_, std::move(sound));
}

std::string AudioManager::current_season() const {
  const SaveManager* save = services().get<SaveManager>();
  return save ? save->progress_season() : "春";
}

void AudioManager::refresh_bgm() {
  // Before the first screen there is nothing to choose for; its entry chooses.
  if (!tree() || !tree()->current_screen()) return;
  const std::string track = music_track_for(tree()->current_screen_name(), current_season());
  if (track == current_track_) {
    // Screens of one track never restart it; a track that has ended starts again.
    AudioPlayer& active = *music_[active_];
    if (!active.playing()) {
      active.set_volume_db(music_db());
      active.play();
    }
    return;
  }
  // A track that cannot be loaded leaves the old one playing; the next screen tries again.
  auto sound = sounds_.get(track, SoundUse::Music);
  if (!sound) return;
  cross_fade(track, std::move(sound));
}

void AudioManager::cross_fade(const std::string& track, std::shared_ptr<const audio::PcmSound> sound) {
  current_track_ = track;
  // A fade still running stops where it stands, without its end step.
  if (fade_) fade_->kill();
  AudioPlayer& outgoing = *music_[active_];
  AudioPlayer& incoming = *music_[1 - active_];
  incoming.stop();
  incoming.set_sound(std::move(sound));
  incoming.set_volume_db(kSilentDb);
  incoming.play();
  active_ = 1 - active_;

  fade_ = tree()->create_tween(*this);
  fade_->set_parallel(true);
  if (outgoing.playing()) fade_->tween(amplitude_of(outgoing), 0.0, kFadeSeconds).ease(Ease::SineInOut);
  fade_->tween(amplitude_of(incoming), audio::amplitude_from_db(music_db()), kFadeSeconds)
      .from(0.0)
      .ease(Ease::SineInOut);
  fade_->on_finished([this, &outgoing] { end_fade(outgoing); });
}

void AudioManager::end_fade(AudioPlayer& outgoing) {
  outgoing.stop();
  outgoing.set_volume_db(kSilentDb);
  // A volume changed during the fade takes effect here.
  music_[active_]->set_volume_db(music_db());
}

}  // namespace kh
