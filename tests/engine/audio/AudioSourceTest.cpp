/*
 * Drives AudioSource components in a test world and checks the outcome in the headless device,
 * which keeps a record of plays and a count of sounding voices. A source starts voices through
 * play() and playOneShot(), and isPlaying() is true while one of them sounds. Clips have known
 * lengths and step() advances 1/60 s per frame, so each test can place its checks just before and
 * just after a clip ends. Volumes in the record and on the device are the source's volume times
 * the master volume.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/scene/Resources.h"
#include "engine/time/Clock.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public testing_support::WorldFixture {
 protected:
  // A clip of exactly `seconds`, so tests know when it ends.
  static AudioClipHandle clipOf(const char* path, double seconds) {
    // Seconds become a sample count, so 0.5 s ends after 30 frames of step().
    const auto count = static_cast<std::size_t>(seconds * SoundSynth::sampleRate);
    return std::make_shared<const AudioClip>(path, std::vector<float>(count, 0.5f));
  }

  // Each call makes a new object with its own source; the reference is to the component the object
  // holds.
  AudioSource& sourceOn(const char* name) {
    return world().createObject(name).addComponent<AudioSource>();
  }

  AudioSystem& audio() { return world().system<AudioSystem>(); }
  HeadlessAudioDevice& device() { return audioDevice(); }
  const HeadlessAudioDevice::Plays& plays() { return device().plays(); }

  AudioClipHandle halfSecond = clipOf("Test/Half", 0.5);
};

TEST_F(AudioSourceTest, PlayIsRecordedAndEndsWithTheClip) {
  AudioSource& source = sourceOn("speaker");
  source.clip = halfSecond;
  source.setVolume(0.8f);
  // Moves the clock off zero first, so that the recorded start time is compared with a real value.
  step(6);
  source.play();
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].clipPath, "Test/Half");
  EXPECT_DOUBLE_EQ(plays()[0].timeSec, world().time().unscaledTime());
  EXPECT_FLOAT_EQ(plays()[0].volume, 0.8f);
  EXPECT_TRUE(source.isPlaying());
  step(27);  // 0.45 s
  EXPECT_TRUE(source.isPlaying());
  // 31 frames are about 0.52 s, just past the clip's 0.5 s.
  step(4);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SoundKeepsRealTimeWhileTheGameIsPausedByTimeScale) {
  AudioSource& source = sourceOn("speaker");
  source.clip = halfSecond;
  source.play();
  world().time().setTimeScale(0);
  // 40 frames are about 0.67 s of real time. On scaled time the clip would still be at its start.
  step(40);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  AudioSource& source = sourceOn("music");
  source.clip = halfSecond;
  source.loop = true;
  source.play();
  // Two seconds, four times the clip's length.
  step(120);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(plays()[0].loop);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(device().playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayingNeedsTheComponentEnabledAndItsObjectActive) {
  AudioSource& disabled = sourceOn("disabled");
  disabled.clip = halfSecond;
  disabled.setEnabled(false);
  disabled.play();

  GameObject& parent = world().createObject("parent");
  // The child itself stays active and enabled; only its parent is switched off below, so the
  // source has to respect the state of the whole chain above it.
  AudioSource& underInactive = world().createObject("child", &parent).addComponent<AudioSource>();
  underInactive.clip = halfSecond;
  parent.setActive(false);
  underInactive.play();
  underInactive.playOneShot(halfSecond);

  // A refused play leaves no trace in the record, so it was never passed to the device and then
  // stopped.
  EXPECT_TRUE(plays().empty());
  EXPECT_FALSE(disabled.isPlaying());
  EXPECT_FALSE(underInactive.isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndPlayOnEnableStartsAgain) {
  // Music that follows its object, as a music on/off toggle expects.
  GameObject& musicObject = world().createObject("music");
  AudioSource& music = musicObject.addComponent<AudioSource>();
  music.clip = halfSecond;
  music.loop = true;
  // Set after the component was added, so the first start is the explicit play() below. The later
  // starts come from the object or the component being switched on again.
  music.playOnEnable = true;
  music.play();
  EXPECT_TRUE(music.isPlaying());

  musicObject.setActive(false);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(device().playingCount(), 0);

  musicObject.setActive(true);
  EXPECT_TRUE(music.isPlaying());
  music.setEnabled(false);
  EXPECT_FALSE(music.isPlaying());
  music.setEnabled(true);
  EXPECT_TRUE(music.isPlaying());
  // Two restarts leave one voice: each switch-off ended the voice before it.
  EXPECT_EQ(device().playingCount(), 1);
}

TEST_F(AudioSourceTest, SourceWithoutPlayOnEnableStaysQuietWhenEnabled) {
  AudioSource& source = sourceOn("speaker");
  source.clip = halfSecond;
  source.setEnabled(false);
  source.setEnabled(true);
  EXPECT_TRUE(plays().empty());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
  AudioSource& source = sourceOn("speaker");
  source.clip = halfSecond;
  // A looping clip cannot run out by itself, so silence after the step can come only from the
  // destruction.
  source.loop = true;
  source.play();
  world().destroy(source.gameObject());
  step();
  EXPECT_EQ(device().playingCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndStopWithIt) {
  AudioSource& source = sourceOn("fighter");
  source.clip = halfSecond;
  source.setVolume(0.5f);
  source.play();
  source.playOneShot(clipOf("Test/A", 1.0));
  source.playOneShot(clipOf("Test/B", 1.0), 0.5f);
  EXPECT_EQ(device().playingCount(), 3);
  ASSERT_EQ(plays().size(), 3u);
  // Source volume 0.5 times the one-shot's own 0.5 gives 0.25.
  EXPECT_FLOAT_EQ(plays()[2].volume, 0.25f);

  // The one-shots outlive the clip; the source sounds while any does.
  step(36);
  EXPECT_TRUE(source.isPlaying());
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(device().playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayAgainRestartsInsteadOfStacking) {
  AudioSource& source = sourceOn("speaker");
  source.clip = halfSecond;
  source.play();
  step(20);
  source.play();
  EXPECT_EQ(device().playingCount(), 1);
  // 40 frames, about 0.67 s, since the first play but only 0.33 s since the second. A source that
  // still followed its first voice would report silence here.
  step(20);  // past the first play's end, within the second's
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeScalesNewAndPlayingVoices) {
  AudioSource& source = sourceOn("speaker");
  source.clip = halfSecond;
  source.loop = true;
  source.setVolume(0.5f);
  source.play();
  // The voice id is taken from the record because play() on a source is used here without one; the
  // device is then asked about that same voice after each change.
  const VoiceId voice = plays()[0].voice;

  audio().setMasterVolume(0.5f);
  // 0.5 from the source times 0.5 from the master. Both setters reach a voice that is already
  // sounding, with no step() needed.
  EXPECT_FLOAT_EQ(*device().volumeOf(voice), 0.25f);
  source.setVolume(1.0f);
  EXPECT_FLOAT_EQ(*device().volumeOf(voice), 0.5f);

  AudioSource& other = sourceOn("other");
  other.clip = halfSecond;
  other.play();
  // The record holds the volume the device received, so the master is already in it: 1.0 times
  // 0.5.
  EXPECT_FLOAT_EQ(plays()[1].volume, 0.5f);

  audio().setMasterVolume(1.0f);
  EXPECT_FLOAT_EQ(*device().volumeOf(voice), 1.0f);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceWhereItIs) {
  AudioSource& source = sourceOn("speaker");
  source.clip = halfSecond;
  source.play();
  step(15);  // 0.25 s in
  audio().pauseAll();
  // A full second, twice the clip's length, passes while paused. The voice must neither move on
  // nor count as finished.
  step(60);
  EXPECT_TRUE(source.isPlaying());
  audio().resumeAll();
  step(12);  // 0.45 s of the clip heard
  EXPECT_TRUE(source.isPlaying());
  // 15 + 12 + 6 frames heard make 0.55 s, past the end; the 60 paused frames do not count.
  step(6);
  EXPECT_FALSE(source.isPlaying());
}

// Hours of headless play must not grow the device: the record and the voices stay bounded.
TEST_F(AudioSourceTest, ALongRunKeepsOnlyTheLatestPlaysAndTheLiveVoices) {
  AudioSource& music = sourceOn("music");
  music.clip = halfSecond;
  music.loop = true;
  music.play();
  AudioSource& hits = sourceOn("hits");
  // A tick of 0.01 s is shorter than one frame, so each is over before the next starts and
  // finished voices would pile up if the device kept them.
  const AudioClipHandle tick = clipOf("Test/Tick", 0.01);
  // Three times the record's capacity, so old entries must be dropped many times over.
  const auto count = static_cast<int>(3 * HeadlessAudioDevice::kRecordedPlays);
  for (int i = 0; i < count; ++i) {
    hits.playOneShot(tick);
    step();
  }
  // The extra one is the music's play.
  EXPECT_EQ(device().totalPlays(), count + 1);
  ASSERT_EQ(plays().size(), HeadlessAudioDevice::kRecordedPlays);
  // The music was the first entry, so a tick at the front shows that the oldest entries are the
  // ones dropped.
  EXPECT_EQ(plays().front().clipPath, "Test/Tick");
  // The last tick started before the loop's final step(), one frame ago.
  EXPECT_DOUBLE_EQ(plays().back().timeSec, world().time().unscaledTime() - kFrameSec);
  // At most the looping music and one tick.
  EXPECT_LE(device().voiceCount(), 2u) << "finished ticks are forgotten";
  EXPECT_TRUE(music.isPlaying()) << "a looping voice is kept";
}

TEST_F(AudioSourceTest, CopyKeepsTheSettingsButNotTheSound) {
  GameObject& prototype = world().createTemplateObject("Speaker");
  AudioSource& original = prototype.addComponent<AudioSource>();
  original.clip = halfSecond;
  original.loop = true;
  original.setVolume(0.3f);

  GameObject& copy = world().instantiate(prototype);
  AudioSource* copied = copy.getComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  // The handle is compared, so the copy shares the clip and does not duplicate its samples.
  EXPECT_EQ(copied->clip, halfSecond);
  EXPECT_TRUE(copied->loop);
  EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
  EXPECT_FALSE(copied->isPlaying());

  // A copy made while the original sounds starts silent and stops on its own.
  copied->play();
  GameObject& second = world().instantiate(copy);
  EXPECT_FALSE(second.getComponent<AudioSource>()->isPlaying());
  // If the copy had taken over the voice along with the settings, this stop() would silence the
  // source it was made from.
  second.getComponent<AudioSource>()->stop();
  EXPECT_TRUE(copied->isPlaying());
}

TEST_F(AudioSourceTest, ClipsLoadOncePerPathAndMissingOnesAreSilent) {
  const auto hit = world().resources().asset<AudioClip>("Audio/Hit1");
  ASSERT_NE(hit, nullptr);
  // The same handle comes back, so the file is loaded once and shared.
  EXPECT_EQ(world().resources().asset<AudioClip>("Audio/Hit1"), hit);
  EXPECT_GT(hit->lengthSec(), 0.05);
  EXPECT_EQ(world().resources().asset<AudioClip>("Music/Street")->isMusic(), true);

  const auto missing = world().resources().asset<AudioClip>("Audio/NoSuchSound");
  EXPECT_EQ(missing, nullptr);
  world().resources().asset<AudioClip>("Audio/NoSuchSound");
  // Two requests, one log line: the failed load is remembered and not reported again.
  EXPECT_EQ(platform().logLines().size(), 1u);
  EXPECT_NE(platform().logLines()[0].find("Audio/NoSuchSound"), std::string::npos);

  AudioSource& source = sourceOn("speaker");
  // A null clip is a valid setting. Both ways of playing ignore it, so game code needs no check
  // for a missing sound.
  source.clip = missing;
  source.play();
  source.playOneShot(missing);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(plays().empty());
}

}  // namespace
}  // namespace engine
