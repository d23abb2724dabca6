/*
 * Plays generated clips through the world's AudioSystem and reads back from the headless device
 * which voices sound and how loud they are. Play calls with no step() between them fall in the
 * same frame, while step() moves time on by frames of 1/60 s. Volumes read from the device already
 * include the master volume and the ducking of music.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// The mix rules of the audio system, as any device sees them: voice limits per clip and
// the music stepping back under effects.
class AudioMixTest : public testing_support::WorldFixture {
 protected:
  // The samples hold a constant 0.5 because the tests look at length, music flag and voice limit,
  // not at the waveform. The length is rounded down to a whole sample.
  static AudioClipHandle clipOf(const char* path, double seconds, bool music = false,
                                int maxVoices = AudioClip::kDefaultMaxVoices) {
    const auto count = static_cast<std::size_t>(seconds * SoundSynth::sampleRate);
    return std::make_shared<const AudioClip>(path, std::vector<float>(count, 0.5f), music,
                                             maxVoices);
  }

  AudioSystem& audio() { return world().system<AudioSystem>(); }
  HeadlessAudioDevice& device() { return audioDevice(); }
  bool playing(VoiceId voice) { return audio().isPlaying(voice); }

  AudioClipHandle hit = clipOf("Test/Hit", 0.3);
};

TEST_F(AudioMixTest, OneClipAskedForSeveralTimesInAFrameSoundsOnceTheNewest) {
  const VoiceId first = audio().play(hit, 1, false);
  const VoiceId second = audio().play(hit, 1, false);
  // The last request is also the quietest, so what survives is the newest voice and not the
  // loudest.
  const VoiceId third = audio().play(hit, 0.5f, false);
  EXPECT_FALSE(playing(first));
  EXPECT_FALSE(playing(second));
  EXPECT_TRUE(playing(third));
  EXPECT_EQ(device().playingCount(), 1);
  EXPECT_EQ(device().totalPlays(), 3) << "each was asked for; only the newest sounds";

  // Another clip in the same frame is a different sound: both are heard.
  const VoiceId other = audio().play(clipOf("Test/Other", 0.3), 1, false);
  EXPECT_TRUE(playing(other));
  EXPECT_TRUE(playing(third));
}

TEST_F(AudioMixTest, AClipSoundsAtMostItsVoiceLimitTheOldestGivingWay) {
  struct Case {
    int maxVoices;
    int plays;
  };
  for (const Case c : {Case{1, 3}, Case{2, 4}, Case{3, 3}}) {
    // One second is far longer than the at most four frames each case takes, so a voice that is
    // silent at the check was cut by the limit and did not run out.
    const AudioClipHandle clip = clipOf("Test/Limited", 1.0, false, c.maxVoices);
    std::vector<VoiceId> voices;
    for (int i = 0; i < c.plays; ++i) {
      voices.push_back(audio().play(clip, 1, false));
      step();  // a frame apart: a chain of strikes
    }
    // With limit 2 and 4 plays, heard is 2 and only plays 2 and 3 may sound. With limit 3 and 3
    // plays, nothing is cut.
    const auto heard = static_cast<std::size_t>(std::min(c.maxVoices, c.plays));
    for (std::size_t i = 0; i < voices.size(); ++i) {
      EXPECT_EQ(playing(voices[i]), i >= voices.size() - heard)
          << "limit " << c.maxVoices << ", play " << i;
    }
    // Clears this case's voices so that the next one starts with none sounding.
    for (const VoiceId voice : voices) audio().stop(voice);
  }
}

TEST_F(AudioMixTest, LoopsAreNotLimited) {
  // A limit of 1 and two starts in one frame would cut the first voice if loops followed the
  // one-shot rules.
  const AudioClipHandle loop = clipOf("Test/Loop", 0.5, false, 1);
  const VoiceId first = audio().play(loop, 1, true);
  const VoiceId second = audio().play(loop, 1, true);
  EXPECT_TRUE(playing(first));
  EXPECT_TRUE(playing(second));
}

TEST_F(AudioMixTest, MusicStepsBackUnderAnEffectAndComesBackSmoothly) {
  const AudioClipHandle music = clipOf("Test/Music", 2.0, true);
  const VoiceId song = audio().play(music, 0.5f, true);
  step();
  EXPECT_FLOAT_EQ(*device().volumeOf(song), 0.5f);

  audio().play(hit, 1, false);  // 0.3 s
  step(6);                      // 0.1 s: well down
  const float ducked = 0.5f * audio().ducking().gain;
  EXPECT_NEAR(*device().volumeOf(song), ducked, 0.01f);
  // 14 of the hit's 18 frames have passed by now, so the level must have settled on the ducked
  // value, hence the tighter tolerance.
  step(8);  // still under the hit
  EXPECT_NEAR(*device().volumeOf(song), ducked, 0.001f);

  // After the hit: up again, a little each frame, no jump.
  float previous = *device().volumeOf(song);
  float largestStep = 0;
  for (int frame = 0; frame < 120; ++frame) {
    step();
    const float now = *device().volumeOf(song);
    EXPECT_GE(now, previous);
    largestStep = std::max(largestStep, now - previous);
    previous = now;
  }
  EXPECT_FLOAT_EQ(previous, 0.5f);
  // No single frame may cover a fifth of the way back; an instant return would cover all of it.
  EXPECT_LT(largestStep, 0.2f * (0.5f - ducked));
}

TEST_F(AudioMixTest, DuckingRunsOnRealTimeAndKeepsTheMasterVolume) {
  const VoiceId song = audio().play(clipOf("Test/Music", 5.0, true), 1, true);
  audio().setMasterVolume(0.5f);
  world().time().setTimeScale(0);  // the game paused: sound still keeps time
  audio().play(hit, 1, false);
  // 12 frames are 0.2 s, inside the 0.3 s hit. If ducking followed scaled time, the music would
  // not have moved.
  step(12);
  const float gain = audio().ducking().gain;
  EXPECT_NEAR(*device().volumeOf(song), 0.5f * gain, 0.01f);
  step(120);
  EXPECT_FLOAT_EQ(*device().volumeOf(song), 0.5f);
  // The music level is back at 1 while the master stays at 0.5, so the two are separate factors.
  EXPECT_FLOAT_EQ(audio().musicLevel(), 1.0f);
}

}  // namespace
}  // namespace engine
