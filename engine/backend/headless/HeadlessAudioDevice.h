#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing, but keeps time like real hardware and records the plays, so tests can
// ask what was heard, when and how loud. The record keeps the latest kRecordedPlays and
// finished voices are forgotten, so a long headless run stays the same size.
class HeadlessAudioDevice : public AudioDevice {
 public:
  struct Play {
    std::string clipPath;
    double timeSec = 0.0;
    float volume = 0.0f;
    bool loop = false;
    VoiceId voice = noVoice;
  };

  using Plays = std::deque<Play>;
  static constexpr std::size_t kRecordedPlays = 4096;

  // `nowSec` is the clock voices run on (real time: audio ignores the time scale).
  explicit HeadlessAudioDevice(std::function<double()> nowSec);

  VoiceId play(const AudioClipHandle& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void pauseAll() override;
  void resumeAll() override;

  // The latest plays, oldest first.
  const Plays& plays() const { return plays_; }
  void clearPlays() { plays_.clear(); }
  // Every play since the device was made, including those the record no longer holds.
  long long totalPlays() const { return totalPlays_; }
  // Voices still kept: those playing, looping or paused.
  std::size_t voiceCount() const { return voices_.size(); }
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
  bool finished(const Voice& voice) const;

  std::function<double()> nowSec_;
  std::map<VoiceId, Voice> voices_;
  Plays plays_;
  long long totalPlays_ = 0;
  VoiceId nextVoice_ = 1;
  std::optional<double> pausedAtSec_;
};

}  // namespace engine
