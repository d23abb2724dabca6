#include "engine/backend/headless/HeadlessAudioDevice.h"

namespace engine {

HeadlessAudioDevice::HeadlessAudioDevice(std::function<double()> nowSec)
    : nowSec_(std::move(nowSec)) {}

VoiceId HeadlessAudioDevice::play(const AudioClipHandle& clip, float volume, bool loop) {
  // Only the clip's length matters here, and that is known before its samples are: the
  // play is recorded the moment it is asked for, whether synthesis has finished or not.
  if (!clip || clip->sampleCount() == 0) return noVoice;
  std::erase_if(voices_, [this](const auto& entry) { return finished(entry.second); });
  const VoiceId voice = nextVoice_++;
  const double now = nowSec_();
  // A voice started while paused waits, like on a paused mixer.
  voices_[voice] = Voice{clip, pausedAtSec_.value_or(now), volume, loop};
  if (plays_.size() == kRecordedPlays) plays_.pop_front();
  plays_.push_back(Play{clip->resourcePath(), now, volume, loop, voice});
  ++totalPlays_;
  return voice;
}

void HeadlessAudioDevice::stop(VoiceId voice) {
  if (auto found = voices_.find(voice); found != voices_.end()) voices_.erase(found);
}

void HeadlessAudioDevice::setVolume(VoiceId voice, float volume) {
  if (auto found = voices_.find(voice); found != voices_.end()) found->second.volume = volume;
}

double HeadlessAudioDevice::elapsedSec(const Voice& voice) const {
  return pausedAtSec_.value_or(nowSec_()) - voice.startSec;
}

bool HeadlessAudioDevice::finished(const Voice& voice) const {
  return !voice.loop && elapsedSec(voice) >= voice.clip->lengthSec();
}

bool HeadlessAudioDevice::isPlaying(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found != voices_.end() && !finished(found->second);
}

std::optional<float> HeadlessAudioDevice::volumeOf(VoiceId voice) const {
  if (!isPlaying(voice)) return std::nullopt;
  return voices_.at(voice).volume;
}

int HeadlessAudioDevice::playingCount() const {
  int count = 0;
  for (const auto& [voice, unused] : voices_) count += isPlaying(voice) ? 1 : 0;
  return count;
}

void HeadlessAudioDevice::pauseAll() {
  if (!pausedAtSec_) pausedAtSec_ = nowSec_();
}

void HeadlessAudioDevice::resumeAll() {
  if (!pausedAtSec_) return;
  // Shift every start by the pause so voices carry on where they were.
  const double pausedFor = nowSec_() - *pausedAtSec_;
  for (auto& [voice, state] : voices_) state.startSec += pausedFor;
  pausedAtSec_.reset();
}

}  // namespace engine
