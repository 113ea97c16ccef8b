/*
 * Feeds WAV files built in memory to the reader and compares the status and the decoded sound. The
 * fixture helpers assemble each file from chunks, so a case can break one part, such as a size or
 * the chunk order, and keep the rest valid. One parameterised test runs the whole table, and
 * separate tests cover the reported bit depth, an oversized chunk and a missing file.
 */
#include "engine/audio/wav_reader.hpp"

#include <gtest/gtest.h>

#include "support/wav_fixture.hpp"

namespace kh::audio {
namespace {

using testing::chunk;
using testing::fmt_chunk;
using testing::pcm;
using testing::riff;
using testing::wav;

// The last three fields have defaults so that a case expecting a refusal can stop after the
// status.
struct WavCase {
  const char* name;
  std::string bytes;
  WavStatus status;
  int rate = 0;                   // when read
  int channels = 0;               // of the sound
  std::vector<int16_t> samples{}; // of the sound
};

// A case shows as its name in the test list, not as the bytes of the record.
void PrintTo(const WavCase& c, std::ostream* out) { *out << c.name; }

class WavTable : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavTable, ReadsOrRefuses) {
  const WavCase& c = GetParam();
  const WavRead read = read_wav(c.bytes);
  EXPECT_EQ(read.status, c.status);
  // A refused file must give no sound at all, and returning here keeps the checks below from using
  // a null pointer.
  if (c.status != WavStatus::Ok) {
    EXPECT_EQ(read.sound, nullptr);
    return;
  }
  ASSERT_NE(read.sound, nullptr);
  EXPECT_EQ(read.sound->rate, c.rate);
  EXPECT_EQ(read.sound->channels, c.channels);
  EXPECT_EQ(read.sound->samples, c.samples);
  EXPECT_FALSE(read.sound->looping);
}

// Two stereo frames or four mono ones; the mixed signs show that the bytes are joined into signed
// samples.
const std::vector<int16_t> kFour = {1, -2, 3, -4};

// A size beyond the file is refused, not cut short: the data chunk claims 1000 bytes and holds 8.
// Only whole frames count, so three stereo samples keep 5 and 6, and four samples in six channels
// make no frame. Data placed before fmt is read as 44100 Hz stereo, whatever the later fmt says.
INSTANTIATE_TEST_SUITE_P(
    Files, WavTable,
    ::testing::Values(
        WavCase{"StereoAtItsOwnRate", wav(2, 22050, kFour), WavStatus::Ok, 22050, 2, kFour},
        WavCase{"Mono", wav(1, 8000, kFour), WavStatus::Ok, 8000, 1, kFour},
        WavCase{"EightBit", riff(fmt_chunk(1, 44100, 8) + chunk("data", "abcd")), WavStatus::NotSixteenBit},
        WavCase{"FortyThreeBytes", wav(1, 44100, kFour).substr(0, 43), WavStatus::TooSmall},
        WavCase{"NotRiff", "RIFX" + wav(2, 44100, kFour).substr(4), WavStatus::NotRiff},
        WavCase{"NotWave", riff(fmt_chunk(2, 44100, 16) + chunk("data", pcm(kFour)), "AVI "),
                WavStatus::NotWave},
        WavCase{"OddListBeforeData",
                riff(fmt_chunk(2, 44100, 16) + chunk("LIST", "abc") + chunk("data", pcm(kFour))), WavStatus::Ok,
                44100, 2, kFour},
        WavCase{"DataClaimsMoreThanTheFile",
                riff(fmt_chunk(2, 44100, 16) + chunk("data", pcm(kFour), 1000)), WavStatus::NoPcm},
        WavCase{"NoDataChunk", riff(fmt_chunk(2, 44100, 16) + chunk("LIST", std::string(30, 'x'))),
                WavStatus::NoPcm},
        WavCase{"DataBeforeFmtTakesTheDefaults",
                riff(chunk("data", pcm(kFour)) + fmt_chunk(1, 8000, 8)), WavStatus::Ok, 44100, 2, kFour},
        // Six channels keep the first two of each frame.
        WavCase{"SixChannels", wav(6, 48000, {1, 2, 9, 9, 9, 9, 3, 4, 9, 9, 9, 9}), WavStatus::Ok, 48000, 2,
                {1, 2, 3, 4}},
        WavCase{"PartFrameDropped", riff(fmt_chunk(2, 44100, 16) + chunk("data", pcm({5, 6, 7}))), WavStatus::Ok,
                44100, 2, {5, 6}},
        WavCase{"LessThanOneFrame", riff(fmt_chunk(6, 44100, 16) + chunk("data", pcm({1, 2, 3, 4}))),
                WavStatus::NoPcm},
        WavCase{"EmptyData", riff(fmt_chunk(2, 44100, 16) + chunk("data", "") + std::string(8, '\0')),
                WavStatus::NoPcm},
        WavCase{"RateZero", wav(2, 0, kFour), WavStatus::BadFormat},
        WavCase{"NoChannels", wav(0, 44100, kFour), WavStatus::BadFormat}),
    [](const ::testing::TestParamInfo<WavCase>& info) { return std::string(info.param.name); });

TEST(WavReader, ReportsTheBitsOfAFileThatIsNotSixteenBit) {
  const WavRead read = read_wav(riff(fmt_chunk(1, 44100, 8) + chunk("data", "abcd")));
  EXPECT_EQ(read.bits, 8);
}

TEST(WavReader, AHugeChunkSizeEndsTheWalkWithoutReadingPastTheEnd) {
  // The LIST chunk claims 0xffffffff bytes but holds two. Adding that to a 32-bit position would
  // wrap round, so the walk has to end there, and the good data chunk behind it is never reached.
  const std::string bytes = riff(fmt_chunk(2, 44100, 16) + chunk("LIST", "ab", 0xffffffff) + chunk("data", pcm(kFour)));
  EXPECT_EQ(read_wav(bytes).status, WavStatus::NoPcm);
}

TEST(WavReader, AMissingFileIsMissing) {
  EXPECT_EQ(read_wav_file("/nonexistent/kinhall/sound.wav").status, WavStatus::Missing);
}

}  // namespace
}  // namespace kh::audio
