#include "engine/audio/AudioSystem.h"

#include <algorithm>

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

}  // namespace

AudioSystem::AudioSystem() : device_(std::make_unique<NoAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) return;
  for (const auto& [voice, volume] : voiceVolumes_) device_->stop(voice);
  voiceVolumes_.clear();
  device_ = std::move(device);
  if (paused_) device_->pauseAll();
}

void AudioSystem::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& [voice, own] : voiceVolumes_) device_->setVolume(voice, own * masterVolume_);
}

void AudioSystem::pauseAll() {
  paused_ = true;
  device_->pauseAll();
}

void AudioSystem::resumeAll() {
  paused_ = false;
  device_->resumeAll();
}

VoiceId AudioSystem::play(const AudioClipHandle& clip, float volume, bool loop) {
  const float own = std::clamp(volume, 0.0f, 1.0f);
  const VoiceId voice = device_->play(clip, own * masterVolume_, loop);
  if (voice != noVoice) voiceVolumes_[voice] = own;
  return voice;
}

void AudioSystem::stop(VoiceId voice) {
  if (voiceVolumes_.erase(voice) > 0) device_->stop(voice);
}

void AudioSystem::setVolume(VoiceId voice, float volume) {
  auto found = voiceVolumes_.find(voice);
  if (found == voiceVolumes_.end()) return;
  found->second = std::clamp(volume, 0.0f, 1.0f);
  device_->setVolume(voice, found->second * masterVolume_);
}

bool AudioSystem::isPlaying(VoiceId voice) const {
  return voiceVolumes_.contains(voice) && device_->isPlaying(voice);
}

void AudioSystem::forgetFinishedVoices() {
  std::erase_if(voiceVolumes_,
                [this](const auto& entry) { return !device_->isPlaying(entry.first); });
}

}  // namespace engine
