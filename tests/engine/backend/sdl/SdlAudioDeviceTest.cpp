#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backend/sdl/SdlAudioDevice.h"

namespace engine {
namespace {

class SdlAudioDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver mixes without hardware, so this runs on CI.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    device = SdlAudioDevice::open();
    ASSERT_NE(device, nullptr);
  }

  // Long enough that nothing ends on its own while a test runs.
  AudioClipHandle longClip = std::make_shared<const AudioClip>(
      "Test/Long", std::vector<float>(std::size_t{44100} * 30, 0.25f));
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
  const VoiceId second = device->play(longClip, 1.0f, false);
  EXPECT_NE(first, second);
  device->stop(first);
  EXPECT_TRUE(device->isPlaying(second));
}

TEST_F(SdlAudioDeviceTest, EffectsCannotTakeTheLoopChannels) {
  const int generalChannels = SdlAudioDevice::channelCount - SdlAudioDevice::loopChannelCount;
  for (int i = 0; i < generalChannels; ++i) ASSERT_NE(device->play(longClip, 1.0f, false), noVoice);
  EXPECT_EQ(device->play(longClip, 1.0f, false), noVoice);
  const VoiceId music = device->play(longClip, 1.0f, true);
  EXPECT_NE(music, noVoice);
  EXPECT_TRUE(device->isPlaying(music));
}

TEST_F(SdlAudioDeviceTest, EmptyClipIsSilentNotAnError) {
  EXPECT_EQ(device->play(nullptr, 1.0f, false), noVoice);
  EXPECT_FALSE(device->isPlaying(noVoice));
}

}  // namespace
}  // namespace engine
