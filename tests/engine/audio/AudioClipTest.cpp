#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPattern.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

class AudioClipTest : public testing_support::WorldFixture {};

TEST_F(AudioClipTest, LoadingReadsTheFileNowAndTheSamplesComeFromTheWorker) {
  const auto music = world().resources().asset<AudioClip>("Music/Menu");
  ASSERT_NE(music, nullptr);
  const MusicPattern pattern = MusicPattern::load(SIDESTRIKE_ASSETS_DIR "/Music/Menu.music.json");
  EXPECT_EQ(music->sampleCount(), pattern.loopSampleCount()) << "known before synthesis";
  EXPECT_TRUE(music->isMusic());

  // Waiting gives what synthesising on the spot gives, sample for sample.
  const auto direct = AudioClip::loadFrom(SIDESTRIKE_ASSETS_DIR, "Music/Menu");
  const auto samples = music->samples();
  EXPECT_TRUE(music->isReady());
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), direct->samples().begin(),
                         direct->samples().end()));

  const auto hit = world().resources().asset<AudioClip>("Audio/Hit1");
  EXPECT_EQ(hit->samples().size(), hit->sampleCount());
  EXPECT_EQ(hit->maxVoices(), AudioClip::kDefaultMaxVoices);
}

// Headless, the play is recorded the moment it is asked for, ready or not, so scenario
// tests see the same plays in the same frames however fast the worker is.
TEST_F(AudioClipTest, APlayBeforeTheSamplesAreMadeIsRecordedAtOnceAndKeepsTime) {
  const auto pending = std::make_shared<AudioClip>("Test/Pending", std::size_t{22050}, false,
                                                   AudioClip::kDefaultMaxVoices);
  ASSERT_FALSE(pending->isReady());
  auto& source = world().createObject("speaker").addComponent<AudioSource>();
  source.clip = pending;
  source.play();
  ASSERT_EQ(audioDevice().plays().size(), 1u);
  EXPECT_EQ(audioDevice().plays()[0].clipPath, "Test/Pending");
  step(27);
  EXPECT_TRUE(source.isPlaying());
  step(4);  // past its half second
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioClipWorkerTest, AWorldThatGoesLeavesNoClipWaiting) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  {
    HeadlessBackend backend;
    WorldOptions options;
    options.assetsDir = SIDESTRIKE_ASSETS_DIR;
    World world(backend.platform(), options);
    FramePipeline frame(world, backend);
    for (const char* path : {"Music/Menu", "Music/Street", "Audio/Hit1", "Audio/Hit2",
                             "Weapons/sounds/impacts/heavy/1"}) {
      clips.push_back(world.resources().asset<AudioClip>(path));
    }
  }
  // Made, or filled with silence if the worker had not begun them: none waits for ever.
  for (const auto& clip : clips) {
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isReady()) << clip->resourcePath();
  }
}

}  // namespace
}  // namespace engine
