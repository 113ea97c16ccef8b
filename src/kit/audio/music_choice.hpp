#pragma once
// Which music a screen plays, and which sound goes with a battle effect picture.
#include <string>
#include <string_view>

namespace kh {

// The title and founding screens share the main track, the battle has its own, and every other
// screen plays the track of the season ("spring.wav" for a season it does not know).
std::string music_track_for(std::string_view scene, std::string_view season);

// The sound of an effect picture: its path with assets/ui/battle/ turned into
// assets/music/battle/ and ".png" into ".wav".
std::string battle_sound_for(std::string_view picture);

}  // namespace kh
