/*
 * Checks the audio service through what it tells a silent backend to play, on which player and at
 * which volume. The fixture gives each test its own sound files, user data folder and hand-moved
 * clock; a test first sets up files, settings or a season, then calls start(), changes screens
 * with go() and lets time pass with wait(). Music alternates between two players so that one track
 * can fade into the next, while clicks and battle effects take turns on small groups of voices.
 * The resource root and the service registry are shared by the whole process, so the fixture puts
 * them back when it ends.
 */
#include "kit/audio/audio_manager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/wav_fixture.hpp"
#include "core/clock.hpp"
#include "core/files.hpp"
#include "core/json_read.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "engine/audio/decibels.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/button.hpp"
#include "engine/scene_tree.hpp"
#include "kit/services.hpp"
#include "rules/save_manager.hpp"
#include "support/temp_dir.hpp"

namespace kh {
namespace {

using audio::SilentPlayer;

// Player numbers in the backend: two for music, then three click voices (2 to 4), then four battle
// voices (5 to 8), nine in all.
constexpr int kMusicA = 0, kMusicB = 1, kFirstClick = 2, kFirstBattle = 5;

const char* const kScreens[] = {"main_menu", "create_family",    "initial_character", "battle",
                                "cultivation_home", "action_arrangement", "pre_battle_team"};
const char* const kTracks[] = {"main", "battle", "spring", "summer", "autumn", "winter"};

// The service on a tree with a manual clock, a silent backend and sound files of its own.
class AudioService : public ::testing::Test {
 protected:
  // The old root is kept first because the next line replaces it for the whole process.
  AudioService() : previous_root_(paths::resource_root()) {
    paths::set_resource_root(res_.path());
    for (const char* track : kTracks) put(std::string("assets/music/bgm/") + track + ".wav");
    put("assets/music/effect/click.wav");
    put("assets/music/battle/battle-effect-physical-slash-v1.wav");
    put("assets/music/battle/battle-effect-guard-seal-v1.wav");
    // Empty screens are enough, as the music is chosen by the screen's name.
    for (const char* name : kScreens) tree_.register_screen(name, [] { return std::make_unique<Screen>(); });
  }
  ~AudioService() override {
    // The registry holds a bare pointer to save_, so it is emptied before the members are
    // destroyed.
    services().clear();
    paths::set_resource_root(previous_root_);
  }

  void put(const std::string& resource) {
    make_dirs(parent_dir(res_.file(resource)));
    write_file_atomic(res_.file(resource), testing::wav(2, 44100, {1, 2, 3, 4}));
  }
  void remove(const std::string& resource) { remove_file(res_.file(resource)); }

  // Called by the tests rather than the constructor, because the settings are read here and a test
  // may need to write or remove files first. The backend's address is taken before ownership moves
  // to the service, so silent_ is good only as long as that service lives.
  AudioManager& start() {
    auto backend = std::make_unique<audio::SilentBackend>();
    silent_ = backend.get();
    audio_ = tree_.add_service(std::make_unique<AudioManager>(std::move(backend)));
    return *audio_;
  }
  // A save service whose running season is `season`.
  void season(const std::string& season) {
    // The save is made and registered on first use only; a test that never calls season() runs
    // without a save service.
    if (!save_) {
      save_ = std::make_unique<SaveManager>();
      services().provide<SaveManager>(save_.get());
    }
    save_->current()["world"]["season"] = season;
  }
  void go(const char* screen) {
    tree_.change_scene(screen);
    tree_.frame();  // the screen enters
    tree_.frame();  // the music is chosen once that frame has finished
  }
  // Moves the clock in one jump, then runs a single frame. The tests wait 1.0 s where a fade must
  // be over, as a fade lasts 0.8 s.
  void wait(double seconds) {
    clock_.advance(seconds * 1000);
    tree_.frame();
  }

  SilentPlayer& player(int index) { return *silent_->player(index); }
  // Asks the service which player is active each time. A reference taken from here stays with its
  // player, while a later call may return the other one after a track change.
  SilentPlayer& active() { return player(&audio_->active_music() == &player(kMusicA) ? kMusicA : kMusicB); }
  SilentPlayer& inactive() { return player(&audio_->active_music() == &player(kMusicA) ? kMusicB : kMusicA); }
  static std::string track_of(const SilentPlayer& p) { return p.sound() ? file_name(p.sound()->source) : ""; }
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& play : silent_->plays()) out.push_back(file_name(play.source));
    return out;
  }
  double music_db() const { return volume_db(audio_->music_volume(), kMusicOffsetDb); }

  testing::TempUserData user_;
  // The tree is built on this clock, so the clock must be declared before it.
  ManualClock clock_;
  SceneTree tree_{clock_};
  AudioManager* audio_ = nullptr;
  audio::SilentBackend* silent_ = nullptr;
  std::unique_ptr<SaveManager> save_;

 private:
  testing::TempDir res_;
  std::string previous_root_;
};

TEST_F(AudioService, StartsWithTheDefaultsAndWritesNoFile) {
  AudioManager& audio = start();
  go("main_menu");
  wait(1.0);
  EXPECT_EQ(audio.music_volume(), 80);
  EXPECT_EQ(audio.sfx_volume(), 80);
  EXPECT_TRUE(audio.click_enabled());
  EXPECT_TRUE(audio.battle_enabled());
  EXPECT_EQ(silent_->player_count(), 9);
  EXPECT_FALSE(file_exists(audio_settings_path()));
  EXPECT_EQ(audio.current_track(), "assets/music/bgm/main.wav");
  // 80 percent is 20·log10(0.8) = −1.938 dB; the music offset of −6 dB gives −7.938, and the
  // effects offset of −2 dB gives −3.938.
  EXPECT_NEAR(active().volume_db(), -7.938, 0.001);
  EXPECT_NEAR(player(kFirstClick).volume_db(), -3.938, 0.001);
}

TEST_F(AudioService, ReadsTheSettingsFileOnceAtStart) {
  make_dirs(SaveManager::save_dir());
  write_file_atomic(audio_settings_path(), R"({"music_volume": 130, "sfx_volume": 55.7, "click_sfx": false})");
  AudioManager& audio = start();
  // 130 is clamped to 100, and 55.7 loses its fraction.
  EXPECT_EQ(audio.music_volume(), 100);
  EXPECT_EQ(audio.sfx_volume(), 55);
  EXPECT_FALSE(audio.click_enabled());
  EXPECT_NEAR(player(kFirstBattle + 3).volume_db(), volume_db(55, kSfxOffsetDb), 1e-9);
  write_file_atomic(audio_settings_path(), R"({"music_volume": 10})");
  go("main_menu");
  EXPECT_EQ(audio.music_volume(), 100);
}

TEST_F(AudioService, EachSetterAppliesAndWritesTheFile) {
  season("春");
  AudioManager& audio = start();
  go("cultivation_home");
  wait(1.0);
  audio.set_music_volume(0);  // silent, but the track plays on
  EXPECT_EQ(active().volume_db(), -80);
  EXPECT_TRUE(active().playing());
  // Clamped to 100, which leaves just the −2 dB offset; the file below also holds 100, not 150.
  audio.set_sfx_volume(150);
  EXPECT_NEAR(player(kFirstClick + 2).volume_db(), -2, 1e-9);
  audio.set_click_enabled(false);
  audio.set_battle_enabled(false);
  const Json file = parse_json(read_file(audio_settings_path()).value_or(""));
  EXPECT_EQ(file, Json::parse(R"({"music_volume": 0, "sfx_volume": 100, "click_sfx": false, "battle_sfx": false})"));
}

TEST_F(AudioService, AFailedWriteIsLoggedAndTheValueStillApplies) {
  // With a plain file in the folder's place, the settings file cannot be created inside it.
  write_file_atomic(SaveManager::save_dir(), "a file where the save folder should be");
  AudioManager& audio = start();
  log::Capture log;
  audio.set_sfx_volume(40);
  EXPECT_EQ(log.count("AudioManager: cannot write " + audio_settings_path()), 1);
  EXPECT_EQ(audio.sfx_volume(), 40);
  EXPECT_NEAR(player(kFirstClick).volume_db(), volume_db(40, kSfxOffsetDb), 1e-9);
}

TEST_F(AudioService, ScreensOfOneTrackKeepItPlaying) {
  season("夏");
  start();
  go("main_menu");
  go("create_family");
  go("initial_character");
  wait(1.0);
  go("cultivation_home");
  go("action_arrangement");
  go("pre_battle_team");
  wait(1.0);
  // Six screen changes but two starts: the first three screens share the main track, the last
  // three the season's.
  EXPECT_EQ(played(), (std::vector<std::string>{"main.wav", "summer.wav"}));
  EXPECT_TRUE(active().playing());
  EXPECT_EQ(track_of(active()), "summer.wav");
}

TEST_F(AudioService, ATrackThatEndedStartsAgainWithoutAFade) {
  start();
  go("main_menu");
  wait(1.0);
  // Stands in for the track reaching its end. The next screen wants the same track, so the same
  // player starts it again at full level.
  active().finish();
  go("create_family");
  EXPECT_TRUE(active().playing());
  EXPECT_EQ(active().plays(), 2);
  EXPECT_NEAR(active().volume_db(), music_db(), 1e-9);
  EXPECT_FALSE(audio_->fading());
}

TEST_F(AudioService, OtherScreensPlayTheSeasonOfTheSave) {
  struct Row {
    bool with_save;
    const char* season;
    const char* track;
  };
  // A season outside the known four falls back to spring, as does having no save. The row without
  // a save has to come last: clear() unregisters the save, and season() would not register it
  // again.
  for (const Row& row : {Row{true, "冬", "winter.wav"}, Row{true, "闰", "spring.wav"}, Row{false, "", "spring.wav"}}) {
    SCOPED_TRACE(row.track);
    if (row.with_save) season(row.season);
    else services().clear();
    start();
    go("cultivation_home");
    EXPECT_EQ(track_of(active()), row.track);
    // Takes the service out so that the next row's start() runs with only its own.
    tree_.root().remove_child(audio_);
  }
}

TEST_F(AudioService, ASeasonChangeIsHeardFromTheNextScreenOn) {
  season("春");
  start();
  go("cultivation_home");
  season("夏");
  wait(1.0);
  EXPECT_EQ(track_of(active()), "spring.wav");
  go("battle");
  wait(1.0);
  go("pre_battle_team");
  EXPECT_EQ(track_of(active()), "summer.wav");
}

TEST_F(AudioService, CrossFadesOverEightTenthsOfASecond) {
  start();
  go("main_menu");
  wait(1.0);
  SilentPlayer& main = active();
  go("battle");
  SilentPlayer& battle = active();
  ASSERT_NE(&main, &battle);
  EXPECT_EQ(track_of(battle), "battle.wav");
  EXPECT_TRUE(audio_->fading());
  const double full = audio::amplitude_from_db(music_db());
  wait(0.4);  // half way, and sine easing is at one half there
  // The fade is even in amplitude, not in decibels, so the levels are compared as amplitudes. Half
  // way, each player is at half the full level.
  EXPECT_NEAR(audio::amplitude_from_db(battle.volume_db()), full / 2, 1e-6);
  EXPECT_NEAR(audio::amplitude_from_db(main.volume_db()), full / 2, 1e-6);
  audio_->set_music_volume(50);  // heard when the fade ends
  EXPECT_NEAR(audio::amplitude_from_db(battle.volume_db()), full / 2, 1e-6);
  wait(0.5);
  EXPECT_FALSE(audio_->fading());
  EXPECT_FALSE(main.playing());
  EXPECT_EQ(main.volume_db(), -80);
  EXPECT_NEAR(battle.volume_db(), volume_db(50, kMusicOffsetDb), 1e-9);
}

// With only two players, a third track has to take the one still fading out. That player restarts
// from silence with the new track, while the half-faded battle music fades down from the level it
// had reached, not from full: half of full, then a quarter after another 0.4 s.
TEST_F(AudioService, ASecondChangeWithinTheFadeRestartsTheOutgoingPlayer) {
  season("秋");
  start();
  go("main_menu");
  wait(1.0);
  SilentPlayer& first = active();  // main, fading out next
  go("battle");
  wait(0.4);
  SilentPlayer& second = active();  // battle, half faded in
  const double battle_level = audio::amplitude_from_db(second.volume_db());
  go("cultivation_home");
  EXPECT_EQ(&active(), &first);
  EXPECT_EQ(track_of(first), "autumn.wav");
  EXPECT_EQ(first.plays(), 2);
  EXPECT_EQ(first.volume_db(), -80);
  wait(0.4);
  EXPECT_NEAR(audio::amplitude_from_db(second.volume_db()), battle_level / 2, 1e-6);
  wait(0.5);
  EXPECT_FALSE(second.playing());
  EXPECT_EQ(second.volume_db(), -80);
  EXPECT_TRUE(first.playing());
  EXPECT_NEAR(first.volume_db(), music_db(), 1e-9);
}

TEST_F(AudioService, ATrackThatCannotLoadLeavesTheOldOnePlaying) {
  remove("assets/music/bgm/battle.wav");
  start();
  go("main_menu");
  wait(1.0);
  log::Capture log;
  go("battle");
  EXPECT_EQ(audio_->current_track(), "assets/music/bgm/main.wav");
  EXPECT_EQ(track_of(active()), "main.wav");
  EXPECT_TRUE(active().playing());
  EXPECT_FALSE(audio_->fading());
  go("battle");  // tried, and warned about, again
  EXPECT_EQ(log.count("AudioManager: missing"), 2);
  // A failed load is not remembered, so once the file exists the next visit plays it.
  put("assets/music/bgm/battle.wav");
  go("battle");
  EXPECT_EQ(track_of(active()), "battle.wav");
}

TEST_F(AudioService, BattleEffectsTakeTheFourVoicesInTurn) {
  AudioManager& audio = start();
  for (int i = 0; i < 5; ++i) audio.play_battle_effect("assets/ui/battle/battle-effect-physical-slash-v1.png");
  ASSERT_EQ(silent_->plays().size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(silent_->plays()[i].player, kFirstBattle + i);
  EXPECT_EQ(silent_->plays()[4].player, kFirstBattle);  // the fifth cuts the first
  EXPECT_EQ(player(kFirstBattle).plays(), 2);

  audio.play_battle_effect("assets/ui/battle/battle-effect-guard-seal-v1.png");
  // The sound is found by the picture's file name, and the turn goes on from the fifth play, so
  // the sixth takes the second voice.
  EXPECT_EQ(track_of(player(kFirstBattle + 1)), "battle-effect-guard-seal-v1.wav");
  log::Capture log;
  audio.play_battle_effect("assets/ui/battle/unknown.png");
  EXPECT_TRUE(log.contains("AudioManager: missing"));
  audio.set_battle_enabled(false);
  audio.play_battle_effect("assets/ui/battle/battle-effect-guard-seal-v1.png");
  // Neither the unknown effect nor the disabled one adds a play to the six.
  EXPECT_EQ(silent_->plays().size(), 6u);
}

TEST_F(AudioService, EveryButtonClicksOnceAPressHoweverOftenItEnters) {
  AudioManager& audio = start();
  go("main_menu");
  // Drops the start of the menu music, so that only clicks are counted below.
  silent_->clear_plays();
  Screen* screen = tree_.current_screen();
  auto* button = screen->add<Button>();
  auto* plain = screen->add<Control>();
  screen->add_child(screen->remove_child(button));  // enters the tree a second time
  EXPECT_TRUE(button->has_tag("audio_click_hooked"));
  EXPECT_FALSE(plain->has_tag("audio_click_hooked"));
  for (int i = 0; i < 4; ++i) button->pressed.emit();
  // Four plays for four presses: the tag keeps the second entry from hooking the button again,
  // which would give eight. The fourth click wraps round to the first of the three voices.
  ASSERT_EQ(silent_->plays().size(), 4u);
  EXPECT_EQ(silent_->plays()[0].player, kFirstClick);
  EXPECT_EQ(silent_->plays()[3].player, kFirstClick);
  EXPECT_EQ(file_name(silent_->plays()[0].source), "click.wav");

  audio.set_click_enabled(false);
  button->pressed.emit();
  EXPECT_EQ(silent_->plays().size(), 4u);
}

TEST_F(AudioService, AMissingClickSilencesClicksWithOneWarning) {
  remove("assets/music/effect/click.wav");
  // Opened before start() so that a warning given while the service starts is counted too. Unlike
  // a missing music track, which warns at each try, a missing click warns once.
  log::Capture log;
  AudioManager& audio = start();
  audio.play_click();
  audio.play_click();
  EXPECT_EQ(log.count("AudioManager: missing"), 1);
  EXPECT_TRUE(silent_->plays().empty());
}

}  // namespace
}  // namespace kh
