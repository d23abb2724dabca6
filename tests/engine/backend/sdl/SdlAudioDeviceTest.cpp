/*
 * Checks how the SDL audio device hands out voices, lets them wait and gives them up, through
 * three setups. One opens the device at once on the dummy driver, one opens it in the background
 * behind a gate the test controls, and one writes the mixed sound to a file and reads it back. In
 * the first two, time is the variable nowSec, so a wait grows too long only when a test moves the
 * clock and then calls update(). The driver is chosen through environment variables, which have to
 * be set before the device is opened.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlMixerLibrary.h"

namespace engine {
namespace {

class SdlAudioDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver mixes without hardware, so this runs on CI.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The clock reads nowSec through `this` at each call, so a test moves the device's time by
    // changing the member.
    device = SdlAudioDevice::open({}, [this] { return nowSec; });
    ASSERT_NE(device, nullptr);
  }

  // A clip whose synthesis has not finished.
  static std::shared_ptr<AudioClip> unmade(const char* path) {
    // Announces 44100 samples but holds none until fill() is called.
    return std::make_shared<AudioClip>(path, std::size_t{44100}, false,
                                       AudioClip::kDefaultMaxVoices);
  }

  double nowSec = 100;

  // Long enough that nothing ends on its own while a test runs.
  AudioClipHandle longClip = std::make_shared<const AudioClip>(
      "Test/Long", std::vector<float>(std::size_t{44100} * 30, 0.25f));
  // Declared last so that it is destroyed first, while the clock's nowSec still exists.
  std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, PlaysAndStopsAVoice) {
  const VoiceId voice = device->play(longClip, 0.5f, false);
  ASSERT_NE(voice, noVoice);
  EXPECT_TRUE(device->isPlaying(voice));
  device->pauseAll();
  EXPECT_TRUE(device->isPlaying(voice)) << "a paused voice is held, not ended";
  device->resumeAll();
  device->stop(voice);
  EXPECT_FALSE(device->isPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, StaleVoiceDoesNotReachTheChannelsNextSound) {
  const VoiceId first = device->play(longClip, 1.0f, false);
  device->stop(first);
  // The stopped voice's channel is free for this sound, so an id that named only the channel could
  // come out the same for both. The second stop(first) must then find nothing to stop.
  const VoiceId second = device->play(longClip, 1.0f, false);
  EXPECT_NE(first, second);
  device->stop(first);
  EXPECT_TRUE(device->isPlaying(second));
}

TEST_F(SdlAudioDeviceTest, EffectsCannotTakeTheLoopChannels) {
  // The loop channels are set aside from the total. Once one-shots fill all the others, one more
  // gets noVoice, while a looping voice still finds room.
  const int generalChannels = SdlAudioDevice::channelCount - SdlAudioDevice::loopChannelCount;
  for (int i = 0; i < generalChannels; ++i) ASSERT_NE(device->play(longClip, 1.0f, false), noVoice);
  EXPECT_EQ(device->play(longClip, 1.0f, false), noVoice);
  const VoiceId music = device->play(longClip, 1.0f, true);
  EXPECT_NE(music, noVoice);
  EXPECT_TRUE(device->isPlaying(music));
}

TEST_F(SdlAudioDeviceTest, AVoiceWaitsForItsSamplesAndStartsWhenTheyCome) {
  const auto clip = unmade("Test/Waiting");
  const VoiceId voice = device->play(clip, 1.0f, false);
  ASSERT_NE(voice, noVoice);
  EXPECT_TRUE(device->isPlaying(voice)) << "waiting counts as playing";
  nowSec += 0.05;
  device->update();
  EXPECT_TRUE(device->isPlaying(voice));

  // Delivers the number of samples the clip announced; the waiting voice can start at the next
  // update().
  clip->fill(std::vector<float>(44100, 0.25f));
  device->update();
  EXPECT_TRUE(device->isPlaying(voice));
  device->stop(voice);
  EXPECT_FALSE(device->isPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, AOneShotThatWaitsTooLongIsDroppedButMusicWaitsOn) {
  const auto hit = unmade("Test/LateHit");
  const auto music = unmade("Test/LateMusic");
  const VoiceId late = device->play(hit, 1.0f, false);
  const VoiceId song = device->play(music, 1.0f, true);
  // The test keeps no pointer to this clip, so it also covers a waiting voice whose clip the
  // caller has let go.
  const VoiceId stopped = device->play(unmade("Test/Stopped"), 1.0f, false);
  device->stop(stopped);
  EXPECT_FALSE(device->isPlaying(stopped)) << "a waiting voice can be stopped";

  // Just past the limit. Both steps count: the clock makes the wait too long, and update() acts on
  // it.
  nowSec += SdlAudioDevice::kMaxWaitSec + 0.01;
  device->update();
  EXPECT_FALSE(device->isPlaying(late)) << "heard this late it would belong to nothing";
  EXPECT_TRUE(device->isPlaying(song));

  // Samples that come after the drop must not bring the hit back, whereas the song, which never
  // lost its place, goes on.
  hit->fill(std::vector<float>(44100, 0.25f));
  music->fill(std::vector<float>(44100, 0.25f));
  device->update();
  EXPECT_FALSE(device->isPlaying(late));
  EXPECT_TRUE(device->isPlaying(song));
}

TEST_F(SdlAudioDeviceTest, EmptyClipIsSilentNotAnError) {
  // A null clip gives noVoice, and asking about noVoice is allowed and answers false.
  EXPECT_EQ(device->play(nullptr, 1.0f, false), noVoice);
  EXPECT_FALSE(device->isPlaying(noVoice));
}

// A device opened in the background, whose opening the test holds until it lets it go.
class SdlAudioDeviceOpeningTest : public testing::Test {
 protected:
  // Call it once per test, since a promise gives out its future only once. The future is shared so
  // that the lambda holding it can be copied.
  void openWithDriver(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    device = SdlAudioDevice::openInBackground(
        [this](std::string_view line) { logged.emplace_back(line); }, [this] { return nowSec; },
        [gate = letGo.get_future().share()] { gate.wait(); });
    ASSERT_NE(device, nullptr);
  }

  // Lets the opening go on and updates, as frames would, until it has settled.
  void openAndSettle() {
    // A promise can be set only once, so a test calls this once and does not set letGo itself as
    // well. The loop gives the opening up to 500 times 10 ms, or 5 s, and the update() after it
    // deals with the voices that waited.
    letGo.set_value();
    for (int i = 0; i < 500 && device->state() == SdlAudioDevice::State::opening; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    device->update();
  }

  void TearDown() override {
    // A test that ended early may leave the gate shut, and destroying the device waits for the
    // opening, so the gate has to open first.
    if (device && device->state() == SdlAudioDevice::State::opening) letGo.set_value();
    device.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  double nowSec = 100;
  std::promise<void> letGo;
  std::vector<std::string> logged;
  std::unique_ptr<SdlAudioDevice> device;
  AudioClipHandle longClip = std::make_shared<const AudioClip>(
      "Test/Long", std::vector<float>(std::size_t{44100} * 30, 0.25f));
};

TEST_F(SdlAudioDeviceOpeningTest, VoicesAskedBeforeTheOutputOpensWaitForIt) {
  openWithDriver("dummy");
  // The gate is still shut, yet each call gets a real voice id, which can be asked about and
  // stopped before there is any output.
  const VoiceId music = device->play(longClip, 1.0f, true);
  const VoiceId hit = device->play(longClip, 1.0f, false);
  const VoiceId stopped = device->play(longClip, 1.0f, false);
  ASSERT_NE(music, noVoice);
  ASSERT_NE(hit, noVoice);
  device->stop(stopped);
  device->update();
  EXPECT_EQ(device->state(), SdlAudioDevice::State::opening);
  EXPECT_TRUE(device->isPlaying(music)) << "waiting counts as playing";
  EXPECT_TRUE(device->isPlaying(hit));
  EXPECT_FALSE(device->isPlaying(stopped));

  // The window went to the background before the output opened: what starts is held.
  device->pauseAll();
  openAndSettle();
  ASSERT_EQ(device->state(), SdlAudioDevice::State::open);
  EXPECT_TRUE(device->isPlaying(music));
  EXPECT_TRUE(device->isPlaying(hit)) << "opened in time for the hit";
  EXPECT_FALSE(device->isPlaying(stopped));
  // Channel -1 asks for the number of paused channels overall. It is 2, the music and the hit: the
  // voice stopped while waiting never took a channel.
  EXPECT_EQ(engine::SdlMixerLibrary::get()->paused(-1), 2)
      << "started paused, as the window is in the background";
  device->resumeAll();
  EXPECT_EQ(engine::SdlMixerLibrary::get()->paused(-1), 0);
  EXPECT_TRUE(logged.empty());
}

TEST_F(SdlAudioDeviceOpeningTest, AHitIsDroppedWhenTheOutputOpensTooLateForItButMusicStarts) {
  openWithDriver("dummy");
  const VoiceId music = device->play(longClip, 1.0f, true);
  const VoiceId hit = device->play(longClip, 1.0f, false);
  // The wait is measured while the output is still closed, so the hit is dropped before the
  // opening is let go.
  nowSec += SdlAudioDevice::kMaxWaitSec + 0.01;
  device->update();
  EXPECT_FALSE(device->isPlaying(hit)) << "heard this late it would belong to nothing";
  EXPECT_TRUE(device->isPlaying(music));

  openAndSettle();
  EXPECT_FALSE(device->isPlaying(hit));
  EXPECT_TRUE(device->isPlaying(music));
  const VoiceId next = device->play(longClip, 1.0f, false);
  EXPECT_TRUE(device->isPlaying(next)) << "once open, a voice starts at once";
}

TEST_F(SdlAudioDeviceOpeningTest, WithoutAnOutputTheGameGoesOnSilentWithOneLine) {
  openWithDriver("no-such-driver");
  const VoiceId music = device->play(longClip, 1.0f, true);
  openAndSettle();
  EXPECT_EQ(device->state(), SdlAudioDevice::State::unavailable);
  ASSERT_EQ(logged.size(), 1u);
  // rfind() from position 0 can match only at the very start, so this checks the line's beginning
  // and leaves the reason after it free.
  EXPECT_EQ(logged[0].rfind("Audio unavailable: ", 0), 0u) << logged[0];
  EXPECT_FALSE(device->isPlaying(music)) << "nothing is left waiting for an output never opened";
  EXPECT_EQ(device->play(longClip, 1.0f, true), noVoice);
  // With no output these calls must do nothing and add no second line to the log.
  device->pauseAll();
  device->resumeAll();
  device->update();
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SdlAudioDeviceOpeningTest, AGameClosedWhileTheOutputOpensWaitsForIt) {
  openWithDriver("dummy");
  device->play(longClip, 1.0f, true);
  // reset() blocks this thread until the opening ends, so another thread has to open the gate or
  // the test would hang.
  std::thread release([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    letGo.set_value();
  });
  device.reset();
  release.join();
}

// What a player would hear, written by SDL's disk driver: float, and two loud voices
// together brought under the ceiling, not clipped; the trace times them in its frames.
TEST(SdlAudioDeviceOutputTest, TwoLoudVoicesComeOutLimitedAndTraced) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("sidestrike-output-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
  setenv("SIDESTRIKE_SOUND_TRACE", (folder / "trace.txt").c_str(), 1);
  {
    auto device = SdlAudioDevice::open();
    // Put back as soon as the device is open, so that later tests neither trace nor write to disk.
    unsetenv("SIDESTRIKE_SOUND_TRACE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(device, nullptr);
    // 4410 samples are a tenth of a second at 44100 Hz, and the trace line below shows the same
    // count.
    std::vector<float> tone(4410);
    for (std::size_t i = 0; i < tone.size(); ++i)
      tone[i] = 0.9f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    const auto loud = std::make_shared<const AudioClip>("Test/Loud", tone);
    const auto other = std::make_shared<const AudioClip>("Test/Other", tone);
    ASSERT_NE(device->play(loud, 1.0f, false), noVoice);
    ASSERT_NE(device->play(other, 1.0f, false), noVoice);
    // Waits for 13230 frames, three times the tone's length. Leaving the block then destroys the
    // device, before the file is read.
    while (device->framesMixed() < 3 * tone.size())
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  std::ifstream raw(folder / "out.raw", std::ios::binary);
  std::vector<float> out;
  float sample = 0;
  while (raw.read(reinterpret_cast<char*>(&sample), sizeof sample)) out.push_back(sample);
  // A stereo frame holds two floats, so 13230 frames give at least 26460 of them.
  ASSERT_GE(out.size(), 2 * 3 * 4410u);
  float peak = 0;
  for (float x : out) peak = std::max(peak, std::abs(x));
  // The ceiling is one decibel below full scale, about 0.891. The lower bound after it rules out
  // silence or a limiter that presses far too hard.
  EXPECT_LE(peak, std::pow(10.0f, -1.0f / 20.0f)) << "the two sum to 1.8 before the limiter";
  EXPECT_GT(peak, 0.5f);

  std::ifstream traceFile(folder / "trace.txt");
  const std::string trace((std::istreambuf_iterator<char>(traceFile)),
                          std::istreambuf_iterator<char>());
  EXPECT_NE(trace.find("# rate 44100 channels 2 format f32"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" 4410 0 Test/Loud\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("start "), std::string::npos) << trace;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
