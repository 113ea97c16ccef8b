#pragma once
// The game's sounds, read from the resource folder with the WAV reader and kept for the run.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/pcm_sound.hpp"

namespace kh {

enum class SoundUse { Music, OneShot };  // music loops over all its frames

// Reads a sound of the resource folder; null, with a warning naming the file, when it cannot.
std::shared_ptr<const audio::PcmSound> load_sound(const std::string& resource, SoundUse use);

// One sound per path and use, so a file can be held once looping and once one-shot. A failure
// is not kept, so it is tried (and warned about) again at the next use.
class SoundCache {
 public:
  std::shared_ptr<const audio::PcmSound> get(const std::string& resource, SoundUse use);
  std::size_t bytes() const;  // of the samples kept

 private:
  std::map<std::pair<std::string, SoundUse>, std::shared_ptr<const audio::PcmSound>> sounds_;
};

}  // namespace kh
