/*
 * Pins down two lookups that return asset paths: the background track for a scene and season, and
 * the battle sound that belongs to an effect picture. Both are plain text mappings, so no audio
 * file is opened.
 */
#include "kit/audio/music_choice.hpp"

#include <gtest/gtest.h>

namespace kh {
namespace {

TEST(MusicTrack, FollowsTheScreenAndTheSeason) {
  struct Row {
    const char* scene;
    const char* season;
    const char* track;
  };
  // The first four scenes have a fixed track whatever the season. The others follow the season,
  // and an unknown or empty one falls back to spring.
  for (const Row& row : {
           Row{"main_menu", "夏", "main.wav"},
           Row{"create_family", "", "main.wav"},
           Row{"initial_character", "冬", "main.wav"},
           Row{"battle", "秋", "battle.wav"},
           Row{"cultivation_home", "春", "spring.wav"},
           Row{"pre_battle_team", "夏", "summer.wav"},
           Row{"action_arrangement", "秋", "autumn.wav"},
           Row{"annual_events", "冬", "winter.wav"},
           Row{"ancestral_hall", "雨季", "spring.wav"},
           Row{"recruitment", "", "spring.wav"},
       }) {
    EXPECT_EQ(music_track_for(row.scene, row.season), std::string("assets/music/bgm/") + row.track)
        << row.scene << " " << row.season;
  }
}

TEST(BattleSound, HasTheNameOfItsPicture) {
  // The sound path is derived from the picture path by changing folder and extension, so
  // "new-effect" works without being registered anywhere.
  for (const char* name : {"battle-effect-physical-slash-v1", "battle-effect-magic-swirl-v1",
                           "battle-effect-critical-burst-v1", "battle-effect-healing-wave-v1",
                           "battle-effect-guard-seal-v1", "battle-effect-debuff-curse-v1", "new-effect"}) {
    EXPECT_EQ(battle_sound_for(std::string("assets/ui/battle/") + name + ".png"),
              std::string("assets/music/battle/") + name + ".wav");
  }
  EXPECT_EQ(battle_sound_for("res://assets/ui/battle/x.png"), "res://assets/music/battle/x.wav");
}

}  // namespace
}  // namespace kh
