/*
 * Keeps a record of each voice beside the device that sounds it, and works out the volume the
 * device is given. play() first thins out copies of the same effect, then records the id the
 * device returns. update() counts frames, drops finished voices and moves the ducking level, which
 * play() and setMasterVolume() also read through deviceVolume().
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Where voices go before the backend has installed its device.
class NoAudioDevice final : public AudioDevice {
 public:
  VoiceId play(const AudioClipHandle& /*clip*/, float /*volume*/, bool /*loop*/) override {
    return noVoice;
  }
  void stop(VoiceId /*voice*/) override {}
  void setVolume(VoiceId /*voice*/, float /*volume*/) override {}
  bool isPlaying(VoiceId /*voice*/) const override { return false; }
  void pauseAll() override {}
  void resumeAll() override {}
};

// Closer than this the ducking has arrived: the last steps would be below hearing.
constexpr float kLevelSettled = 0.005f;

}  // namespace

AudioSystem::AudioSystem() : device_(std::make_unique<NoAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
  // Ignoring null keeps device_ always set, which the other methods rely on when they use it
  // unchecked.
  if (!device) return;
  // The recorded ids belong to the old device, so they are stopped there before it is replaced.
  for (const auto& [voice, state] : voices_) device_->stop(voice);
  voices_.clear();
  device_ = std::move(device);
  // The pause is remembered here, so a device installed meanwhile is paused too.
  if (paused_) device_->pauseAll();
}

float AudioSystem::deviceVolume(const Voice& voice) const {
  return voice.volume * masterVolume_ * (voice.music ? musicLevel_ : 1.0f);
}

void AudioSystem::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& [voice, state] : voices_) device_->setVolume(voice, deviceVolume(state));
}

void AudioSystem::pauseAll() {
  paused_ = true;
  device_->pauseAll();
}

void AudioSystem::resumeAll() {
  paused_ = false;
  device_->resumeAll();
}

void AudioSystem::makeRoomFor(const AudioClip& clip) {
  std::vector<VoiceId> sameClip;
  for (const auto& [voice, state] : voices_) {
    if (state.clip.get() != &clip || !state.effect || !device_->isPlaying(voice)) continue;
    // Asked again in the same frame: the two would start together and sum to one spike.
    if (state.frame == frame_) {
      device_->stop(voice);
    } else {
      sameClip.push_back(voice);
    }
  }
  // One place is left for the voice about to start: with maxVoices() 3 and four older voices
  // sounding, room is 2, so the two oldest are stopped.
  const std::size_t room = static_cast<std::size_t>(clip.maxVoices()) - 1;
  for (std::size_t i = 0; i + room < sameClip.size(); ++i) device_->stop(sameClip[i]);
  std::erase_if(voices_, [this](const auto& entry) { return !device_->isPlaying(entry.first); });
}

VoiceId AudioSystem::play(const AudioClipHandle& clip, float volume, bool loop) {
  if (clip && !loop) makeRoomFor(*clip);
  Voice state;
  state.volume = std::clamp(volume, 0.0f, 1.0f);
  state.clip = clip;
  state.music = clip && clip->isMusic();
  state.effect = clip && !clip->isMusic() && !loop;
  state.frame = frame_;
  const VoiceId voice = device_->play(clip, deviceVolume(state), loop);
  // A refused play is not recorded, so noVoice misses in every later lookup.
  if (voice != noVoice) voices_[voice] = state;
  return voice;
}

void AudioSystem::stop(VoiceId voice) {
  // The erase also tests whether the id is live; a stale one never reaches the device.
  if (voices_.erase(voice) > 0) device_->stop(voice);
}

void AudioSystem::setVolume(VoiceId voice, float volume) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  found->second.volume = std::clamp(volume, 0.0f, 1.0f);
  device_->setVolume(voice, deviceVolume(found->second));
}

bool AudioSystem::isPlaying(VoiceId voice) const {
  return voices_.contains(voice) && device_->isPlaying(voice);
}

void AudioSystem::update(double realDtSec) {
  ++frame_;
  device_->update();
  std::erase_if(voices_, [this](const auto& entry) { return !device_->isPlaying(entry.first); });

  const bool effectSounding = std::any_of(voices_.begin(), voices_.end(),
                                          [](const auto& entry) { return entry.second.effect; });
  const float target = effectSounding ? std::clamp(ducking_.gain, 0.0f, 1.0f) : 1.0f;
  if (musicLevel_ == target) return;
  const double timeSec = target < musicLevel_ ? ducking_.attackSec : ducking_.releaseSec;
  // The share of the distance to the target that is left after this frame. With releaseSec 0.35
  // and a frame of 0.035 s it is about 0.905, so a level of 0.6 returning to 1 becomes about
  // 0.638. A time constant of zero or less jumps straight to the target.
  const double kept = timeSec > 0 ? std::exp(-std::max(realDtSec, 0.0) / timeSec) : 0.0;
  musicLevel_ = target + static_cast<float>(kept) * (musicLevel_ - target);
  if (std::abs(musicLevel_ - target) < kLevelSettled) musicLevel_ = target;
  for (const auto& [voice, state] : voices_) {
    if (state.music) device_->setVolume(voice, deviceVolume(state));
  }
}

}  // namespace engine
