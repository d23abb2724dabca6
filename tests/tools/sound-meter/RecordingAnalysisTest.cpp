#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/sound-meter/RecordingAnalysis.h"

namespace sound_meter {
namespace {

constexpr int kRate = 44100;

// A stereo recording of `seconds`, written a stretch at a time.
class Fixture {
 public:
  explicit Fixture(double seconds) { recording.samples.assign(frame(seconds) * 2, 0.0f); }

  static std::size_t frame(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
  }

  // Adds a 441 Hz sine of `amplitude` to both channels over [from, to).
  void tone(double from, double to, float amplitude) {
    for (std::size_t f = frame(from); f < frame(to); ++f) {
      const auto x = static_cast<float>(
          amplitude * std::sin(2 * std::numbers::pi * 441.0 * static_cast<double>(f) / kRate));
      recording.samples[2 * f] += x;
      recording.samples[2 * f + 1] += x;
    }
  }
  void silence(double from, double to) {
    for (std::size_t f = frame(from); f < frame(to); ++f)
      recording.samples[2 * f] = recording.samples[2 * f + 1] = 0;
  }

  Figures measure(const std::string& traceText, const std::string& strikes = "Audio/Hit") {
    std::istringstream in(traceText);
    AnalysisOptions options;
    options.strikePrefix = strikes;
    return analyse(recording, SoundTrace::read(in), options);
  }

  Recording recording;
};

const char* kHeader = "# rate 44100 channels 2 format f32 buffer 1024\n";

TEST(RecordingAnalysisTest, StrikesStandAgainstTheMusicHeardAlone) {
  Fixture take(2.0);
  take.tone(0, 2.0, 0.1f);     // the music, throughout
  take.tone(0.5, 0.6, 0.5f);   // a strike that stands out
  take.tone(1.0, 1.1, 0.04f);  // one lost in the music
  const Figures figures = take.measure(std::string(kHeader) +
                                       "play 0 1 441000 1 Music/Street\n"
                                       "start 0 1\n"
                                       "play 22050 2 4410 0 Audio/Hit1\n"
                                       "start 22050 2\n"
                                       "play 22050 3 4410 0 Audio/Hit_Marker 01\n"
                                       "start 22050 3\n"
                                       "play 44100 4 4410 0 Audio/Hit2\n"
                                       "start 44100 4\n"
                                       "play 60000 5 4410 0 Audio/Click\n"
                                       "drop 60000 5\n");
  ASSERT_EQ(figures.musicAlone.size(), 1u);
  EXPECT_EQ(figures.musicAlone[0].clipPath, "Music/Street");
  // The strikes' stretches are left out, or the music would read louder than it is.
  EXPECT_NEAR(figures.musicAlone[0].rms, 0.1 / std::sqrt(2.0), 0.001);

  ASSERT_EQ(figures.strikes.size(), 2u) << "two sounds asked for together are one strike";
  EXPECT_TRUE(figures.strikes[0].heard);
  EXPECT_NEAR(figures.strikes[0].atSec, 0.5, 0.001);
  ASSERT_TRUE(figures.strikes[0].musicRms);
  EXPECT_GT(figures.strikes[0].rms / *figures.strikes[0].musicRms, 5.0);
  EXPECT_LT(figures.strikes[1].rms / *figures.strikes[1].musicRms, 2.0);
  EXPECT_NE(report(figures, true).find("1 below 2x"), std::string::npos) << report(figures, true);
}

TEST(RecordingAnalysisTest, PeakClippingAndTheLoudestStretch) {
  Fixture take(1.0);
  take.tone(0, 1.0, 0.1f);
  take.tone(0.3, 0.4, 0.6f);
  for (std::size_t f = Fixture::frame(0.8); f < Fixture::frame(0.8) + 5; ++f)
    take.recording.samples[2 * f] = -1.0f;  // the left channel hard at full scale
  const Figures figures = take.measure(kHeader);
  EXPECT_EQ(figures.clippedSamples, 5u);
  EXPECT_EQ(figures.samples, 2 * 44100u);
  EXPECT_DOUBLE_EQ(toDb(figures.peak), 0.0);
  EXPECT_NEAR(figures.loudestAtSec, 0.3, 0.011);
  EXPECT_NEAR(figures.loudestRms, 0.7 / std::sqrt(2.0), 0.01);
}

TEST(RecordingAnalysisTest, SilenceCountsWhileMusicIsOnOrWaitingForIt) {
  Fixture take(2.0);
  take.tone(0.4, 1.5, 0.1f);
  take.silence(1.0, 1.3);
  // Asked for at 0.2 s, heard from 0.4 s: the wait is silence with music on. After its
  // stop at 1.5 s the half second of quiet is between runs.
  const Figures figures = take.measure(std::string(kHeader) +
                                       "play 8820 1 441000 1 Music/Street\n"
                                       "start 17640 1\n"
                                       "stop 66150 1\n");
  EXPECT_NEAR(figures.longestSilenceWithMusic.seconds, 0.3, 0.002);
  EXPECT_NEAR(figures.longestSilenceWithMusic.atSec, 1.0, 0.002);
  EXPECT_NEAR(figures.longestSilence.seconds, 0.5, 0.002);
  EXPECT_NEAR(figures.longestSilence.atSec, 1.5, 0.002);
}

TEST(RecordingAnalysisTest, ATraceThatMakesNoSenseIsRefusedByLine) {
  for (const char* bad : {"start 100 7\n", "play 100\n", "play 0 1 10 0 A\nfade 5 1\n"}) {
    std::istringstream in(std::string(kHeader) + bad);
    EXPECT_THROW(SoundTrace::read(in), std::runtime_error) << bad;
  }
}

}  // namespace
}  // namespace sound_meter
