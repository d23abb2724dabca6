#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// Identifies one playing of a clip. Ids are never reused, so a stale id
// simply reads as not playing.
using VoiceId = long long;
inline constexpr VoiceId noVoice = 0;

// What the audio layer needs from the platform: mix clips on voices.
// Volumes here are final (source volume times master volume).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts the clip; returns noVoice if it cannot play (no free voice, empty clip).
  // A looping clip repeats until stopped. A device that needs the samples and finds the
  // clip still being synthesised may hold the voice until they are there (it counts as
  // playing meanwhile), or drop it if they come too late for it to make sense.
  virtual VoiceId play(const AudioClipHandle& clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  // False once a one-shot has finished or the voice was stopped.
  virtual bool isPlaying(VoiceId voice) const = 0;
  // Pausing holds every voice where it is; resume carries on from there.
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  // Once a frame: a device holding voices for their samples starts or drops them here.
  virtual void update() {}
};

}  // namespace engine
