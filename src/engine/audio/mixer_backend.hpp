#pragma once
// The sound device through SDL2_mixer. Each player owns one reserved mixer channel; sounds are
// converted to the device's format once and shared by every channel that plays them. Players
// must not outlive the backend that made them.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"

struct Mix_Chunk;

namespace kh::audio {

class MixerBackend final : public AudioBackend {
 public:
  // Opens the default device; null, with the reason in `error`, when none opens.
  static std::unique_ptr<MixerBackend> open(std::string& error);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  std::unique_ptr<AudioPlayer> make_player() override;
  // The sound in the device's format, or null when it cannot be converted.
  Mix_Chunk* chunk_for(const std::shared_ptr<const PcmSound>& sound);

 private:
  MixerBackend(int rate, unsigned short format, int channels)
      : rate_(rate), format_(format), channels_(channels) {}
  void drop_unused_chunks();

  struct Converted {
    std::weak_ptr<const PcmSound> owner;
    std::vector<unsigned char> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  int rate_;
  unsigned short format_;
  int channels_;
  int channels_reserved_ = 0;
  std::unordered_map<const PcmSound*, Converted> converted_;
};

}  // namespace kh::audio
