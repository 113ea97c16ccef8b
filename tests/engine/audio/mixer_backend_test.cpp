/*
 * Drives two audio backends through the players they make, one mixing through SDL and one
 * recording starts in memory. A player needs a sound before play has any effect, and starting or
 * stopping one player must leave the others alone.
 */
#include "engine/audio/mixer_backend.hpp"

#include <gtest/gtest.h>

#include "engine/audio/silent_backend.hpp"

namespace kh::audio {
namespace {

std::shared_ptr<const PcmSound> tone(int rate, int channels, bool looping) {
  auto sound = std::make_shared<PcmSound>();
  sound->rate = rate;
  sound->channels = channels;
  sound->looping = looping;
  // This is one second of sound, so the one that does not loop is still running when playing() is
  // checked straight after play().
  sound->samples.assign(static_cast<size_t>(rate * channels), 1000);
  sound->source = "tone";
  return sound;
}

// Runs on SDL's dummy audio driver, which mixes without a device.
TEST(MixerBackend, PlaysStopsAndCutsOnItsOwnChannels) {
  std::string error;
  auto backend = MixerBackend::open(error);
  if (!backend) GTEST_SKIP() << "no audio driver: " << error;
  auto music = backend->make_player();
  auto voice = backend->make_player();
  music->set_sound(tone(22050, 1, true));
  music->set_volume_db(-6);
  music->play();
  EXPECT_TRUE(music->playing());
  EXPECT_FALSE(voice->playing());

  voice->set_sound(tone(48000, 2, false));
  voice->play();
  EXPECT_TRUE(voice->playing());
  music->set_sound(tone(44100, 2, true));  // a new sound stops the old one
  EXPECT_FALSE(music->playing());
  voice->stop();
  EXPECT_FALSE(voice->playing());
}

TEST(SilentBackend, RecordsEachStartAndForgetsAPlayerThatIsGone) {
  SilentBackend backend;
  auto first = backend.make_player();
  first->play();  // no sound: nothing starts
  first->set_sound(tone(100, 1, false));
  first->play();
  first->play();
  // Three calls give two records, because the call made before a sound was set is not counted.
  ASSERT_EQ(backend.plays().size(), 2u);
  EXPECT_EQ(backend.plays()[1].player, 0);
  EXPECT_EQ(backend.player(0)->plays(), 2);
  first.reset();
  EXPECT_EQ(backend.player(0), nullptr);
}

}  // namespace
}  // namespace kh::audio
