#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// The world's audio: the device voices play on, the listener's master volume, which
// scales every voice, and the mix rules every device gets alike:
// - a one-shot clip sounds at most maxVoices() times at once, and asked again in the
//   same frame it sounds once: the newest play is kept and the oldest stopped, so several
//   enemies struck together do not stack into one loud spike (loops are left alone);
// - music steps back while a one-shot sounds (ducking) and comes back smoothly after.
// The backend installs the device; until it does, voices go nowhere.
class AudioSystem final : public WorldSystem {
 public:
  struct Ducking {
    float gain = 0.6f;         // music level, relative, while a one-shot sounds
    double attackSec = 0.03;   // time constant of the step down
    double releaseSec = 0.35;  // time constant of the way back
  };

  AudioSystem();
  ~AudioSystem() override;

  // Replaces the device; voices on the old one are stopped.
  void setDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }

  float masterVolume() const { return masterVolume_; }
  // Applies at once to voices already playing.
  void setMasterVolume(float volume);
  // Holds every voice (the game went to the background); resume carries on.
  void pauseAll();
  void resumeAll();
  bool paused() const { return paused_; }

  const Ducking& ducking() const { return ducking_; }
  void setDucking(const Ducking& ducking) { ducking_ = ducking; }
  // Where the music's level is now, 1 when nothing ducks it.
  float musicLevel() const { return musicLevel_; }

  // Voices at a volume before the master volume is applied.
  VoiceId play(const AudioClipHandle& clip, float volume, bool loop);
  void stop(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  bool isPlaying(VoiceId voice) const;

  // Once a frame, given the real time it took (sound ignores the time scale): lets go
  // of the voices that have finished, moves the ducking on and lets the device start
  // what was waiting for its samples.
  void update(double realDtSec);

 private:
  struct Voice {
    float volume = 0;         // the voice's own, before master volume and ducking
    AudioClipHandle clip;     // kept while the voice is, so no other clip takes its address
    bool music = false;       // stepped back by ducking
    bool effect = false;      // a one-shot, not music: limited per clip, ducks the music
    std::uint64_t frame = 0;  // the frame it was asked for in
  };

  float deviceVolume(const Voice& voice) const;
  void makeRoomFor(const AudioClip& clip);

  std::unique_ptr<AudioDevice> device_;
  std::map<VoiceId, Voice> voices_;  // live voices; ids rise, so the oldest comes first
  float masterVolume_ = 1.0f;
  bool paused_ = false;
  Ducking ducking_;
  float musicLevel_ = 1.0f;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
