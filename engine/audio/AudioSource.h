#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

// Plays clips from an object. Sound needs the component enabled on an active
// object: play() does nothing otherwise, and disabling, deactivating or
// destroying stops whatever it plays. With playOnEnable it starts its clip
// each time it becomes enabled, so switching the object on and off switches
// its music on and off.
class AudioSource final : public Behaviour<AudioSource> {
 public:
  AudioSource() = default;
  // A copy has the settings but is silent: voices belong to the original.
  AudioSource(const AudioSource& other);

  // Used by the next play(); empty plays nothing.
  AudioClipHandle clip;
  bool loop = false;
  bool playOnEnable = false;

  // Restarts `clip` from its beginning.
  void play();
  // Plays `oneShot` over whatever is playing; volumeScale multiplies volume().
  void playOneShot(const AudioClipHandle& oneShot, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void stop();
  // The clip or any one-shot is still sounding.
  bool isPlaying() const;

  float volume() const { return volume_; }
  // In [0, 1]; applies at once to what is playing.
  void setVolume(float volume);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };

  AudioSystem& audio() const;
  void forgetFinishedOneShots();

  float volume_ = 1.0f;
  VoiceId voice_ = noVoice;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
