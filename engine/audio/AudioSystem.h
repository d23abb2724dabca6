#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// The world's audio: the device voices play on and the listener's master
// volume, which scales every voice. The backend installs the device; until it
// does, voices go nowhere.
class AudioSystem final : public WorldSystem {
 public:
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

  // Voices at a volume before the master volume is applied.
  VoiceId play(const AudioClipHandle& clip, float volume, bool loop);
  void stop(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  bool isPlaying(VoiceId voice) const;

  // Once a frame: lets go of the voices that have finished.
  void forgetFinishedVoices();

 private:
  std::unique_ptr<AudioDevice> device_;
  std::map<VoiceId, float> voiceVolumes_;  // live voices and their own volume
  float masterVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
