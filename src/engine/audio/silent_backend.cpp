/*
 * Records starts of sounds instead of playing them. Backend and players point at each other
 * without owning, and each destructor clears the other side's pointer, so either may go first.
 */
#include "engine/audio/silent_backend.hpp"

namespace kh::audio {

SilentPlayer::~SilentPlayer() {
  // The slot is emptied, not erased, so other players' indices still match their positions.
  if (backend_) backend_->players_[static_cast<size_t>(index_)] = nullptr;
}

void SilentPlayer::play() {
  if (!sound()) return;
  playing_ = true;
  ++plays_;
  if (backend_) backend_->plays_.push_back({index_, sound()->source});
}

SilentBackend::~SilentBackend() {
  for (SilentPlayer* p : players_)
    if (p) p->backend_ = nullptr;
}

std::unique_ptr<AudioPlayer> SilentBackend::make_player() {
  auto player = std::make_unique<SilentPlayer>(*this, static_cast<int>(players_.size()));
  players_.push_back(player.get());
  return player;
}

SilentPlayer* SilentBackend::player(int index) const {
  if (index < 0 || index >= static_cast<int>(players_.size())) return nullptr;
  return players_[static_cast<size_t>(index)];
}

}  // namespace kh::audio
