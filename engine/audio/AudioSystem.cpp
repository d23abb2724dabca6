#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace engine {

AudioSystem::AudioSystem(World& world) {
  // Sound runs on real time: a paused game (time scale 0) still lets a hit ring out.
  auto headless =
      std::make_unique<HeadlessAudioDevice>([&world] { return world.time().unscaledTime(); });
  headless_ = headless.get();
  device_ = std::move(headless);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) return;
  for (const auto& [voice, volume] : voiceVolumes_) device_->stop(voice);
  voiceVolumes_.clear();
  device_ = std::move(device);
  headless_ = dynamic_cast<HeadlessAudioDevice*>(device_.get());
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

void AudioSystem::endOfFrame(World& /*world*/) {
  std::erase_if(voiceVolumes_,
                [this](const auto& entry) { return !device_->isPlaying(entry.first); });
}

}  // namespace engine
