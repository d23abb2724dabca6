#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing, but keeps time like real hardware and records every play,
// so tests can ask what was heard, when and how loud.
class HeadlessAudioDevice : public AudioDevice {
 public:
  struct Play {
    std::string clipPath;
    double timeSec = 0.0;
    float volume = 0.0f;
    bool loop = false;
    VoiceId voice = noVoice;
  };

  // `nowSec` is the clock voices run on (real time: audio ignores the time scale).
  explicit HeadlessAudioDevice(std::function<double()> nowSec);

  VoiceId play(const AudioClipHandle& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void pauseAll() override;
  void resumeAll() override;

  const std::vector<Play>& plays() const { return plays_; }
  void clearPlays() { plays_.clear(); }
  // Current volume of a voice that is playing, empty otherwise.
  std::optional<float> volumeOf(VoiceId voice) const;
  bool isPaused() const { return pausedAtSec_.has_value(); }
  int playingCount() const;

 private:
  struct Voice {
    AudioClipHandle clip;
    double startSec = 0.0;
    float volume = 0.0f;
    bool loop = false;
  };

  double elapsedSec(const Voice& voice) const;

  std::function<double()> nowSec_;
  std::map<VoiceId, Voice> voices_;
  std::vector<Play> plays_;
  VoiceId nextVoice_ = 1;
  std::optional<double> pausedAtSec_;
};

}  // namespace engine
