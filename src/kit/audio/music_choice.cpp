/*
 * Picks audio paths by plain text rules: fixed scene and season tables for music, string
 * replacement for battle sounds. Nothing here opens a file, so a returned path may name one that
 * does not exist.
 */
#include "kit/audio/music_choice.hpp"

#include <array>
#include <utility>

namespace kh {

namespace {

constexpr std::string_view kBgmDir = "assets/music/bgm/";
constexpr std::string_view kPictureDir = "assets/ui/battle/";
constexpr std::string_view kSoundDir = "assets/music/battle/";

constexpr std::array<std::string_view, 3> kMainScenes = {"main_menu", "create_family", "initial_character"};
constexpr std::string_view kBattleScene = "battle";

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kSeasonFiles = {{
    {"春", "spring.wav"},
    {"夏", "summer.wav"},
    {"秋", "autumn.wav"},
    {"冬", "winter.wav"},
}};

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again; from must not be empty, or the loop would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string music_track_for(std::string_view scene, std::string_view season) {
  std::string track(kBgmDir);
  for (std::string_view main : kMainScenes)
    if (scene == main) return track + "main.wav";
  if (scene == kBattleScene) return track + "battle.wav";
  // The first row is the fallback, so reordering the table changes what an unknown season plays.
  std::string_view file = kSeasonFiles[0].second;
  for (const auto& [name, season_file] : kSeasonFiles)
    if (season == name) file = season_file;
  return track.append(file);
}

// The six effect pictures each have their sound under the same name, so one rule serves all.
std::string battle_sound_for(std::string_view picture) {
  std::string sound(picture);
  replace_all(sound, kPictureDir, kSoundDir);
  replace_all(sound, ".png", ".wav");
  return sound;
}

}  // namespace kh
