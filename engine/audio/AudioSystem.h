#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class HeadlessAudioDevice;
class World;

// The world's audio: the device voices play on and the listener's master
// volume, which scales every voice. Until a backend sets a real device, a
// headless one records what would have been heard, so tests can read it back.
class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // Replaces the device; voices on the old one are stopped.
  void setDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // The default recording device; null once a backend has set its own.
  HeadlessAudioDevice* headlessDevice() { return headless_; }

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

  void endOfFrame(World& world) override;

 private:
  std::unique_ptr<AudioDevice> device_;
  HeadlessAudioDevice* headless_ = nullptr;
  std::map<VoiceId, float> voiceVolumes_;  // live voices and their own volume
  float masterVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
