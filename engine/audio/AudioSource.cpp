/*
 * Turns play, stop and volume requests on a component into voice ids on the world's AudioSystem,
 * and keeps those ids so the sounds can be changed or ended later. The main clip has a single id,
 * while overlapping one-shots sit in a list with their own scale. Enabling may start the clip, and
 * disabling stops both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      volume_(other.volume_) {}

AudioSystem& AudioSource::audio() const { return world().system<AudioSystem>(); }

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  AudioSystem& system = audio();
  // Ending the old voice first keeps one main voice per source; an id with no live entry is
  // ignored there.
  system.stop(voice_);
  voice_ = system.play(clip, volume_, loop);
}

void AudioSource::playOneShot(const AudioClipHandle& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  forgetFinishedOneShots();
  // Only negatives are cut: volume 0.5 with scale 3 asks for 1.5, which AudioSystem clamps to 1,
  // and a later setVolume(0.2) gives 0.6.
  const float scale = std::max(volumeScale, 0.0f);
  const VoiceId voice = audio().play(oneShot, volume_ * scale, false);
  if (voice != noVoice) oneShots_.push_back({voice, scale});
}

void AudioSource::stop() {
  if (voice_ == noVoice && oneShots_.empty()) return;
  AudioSystem& system = audio();
  system.stop(voice_);
  voice_ = noVoice;
  for (const OneShot& oneShot : oneShots_) system.stop(oneShot.voice);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (voice_ == noVoice && oneShots_.empty()) return false;
  const AudioSystem& system = audio();
  if (system.isPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&system](const OneShot& oneShot) { return system.isPlaying(oneShot.voice); });
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ == noVoice && oneShots_.empty()) return;
  AudioSystem& system = audio();
  system.setVolume(voice_, volume_);
  for (const OneShot& oneShot : oneShots_)
    system.setVolume(oneShot.voice, volume_ * oneShot.volumeScale);
}

void AudioSource::forgetFinishedOneShots() {
  AudioSystem& system = audio();
  std::erase_if(oneShots_,
                [&system](const OneShot& oneShot) { return !system.isPlaying(oneShot.voice); });
}

void AudioSource::onEnable() {
  if (playOnEnable) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
