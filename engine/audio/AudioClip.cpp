#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/MusicPattern.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/Resources.h"

namespace engine {

AudioClip::AudioClip(std::string resourcePath, std::vector<float> samples, bool isMusic)
    : resourcePath_(std::move(resourcePath)),
      samples_(std::move(samples)),
      pcm16_(SoundSynth::toInt16(samples_)),
      isMusic_(isMusic) {}

double AudioClip::lengthSec() const {
  return static_cast<double>(samples_.size()) / SoundSynth::sampleRate;
}

std::shared_ptr<AudioClip> AudioClip::loadFrom(const std::filesystem::path& assetsDir,
                                               std::string_view resourcePath) {
  const std::string path(resourcePath);
  const std::filesystem::path sound = assetsDir / (path + ".sound.json");
  // Whatever stands at the name is read, so a folder there is reported as one.
  std::error_code ec;
  if (std::filesystem::exists(sound, ec)) {
    return std::make_shared<AudioClip>(path, SoundSynth::render(SoundRecipe::load(sound)));
  }
  const std::filesystem::path music = assetsDir / (path + ".music.json");
  if (std::filesystem::exists(music, ec)) {
    return std::make_shared<AudioClip>(path, MusicPattern::load(music).render(), true);
  }
  throw AudioFormatError(path + ": no " + sound.filename().string() + " or " +
                         music.filename().string() + " under " + assetsDir.string());
}

std::shared_ptr<AudioClip> AudioClip::load(Resources& resources, std::string_view resourcePath) {
  try {
    return loadFrom(resources.assetsDir(), resourcePath);
  } catch (const AudioFormatError& error) {
    resources.log(std::string("Audio clip not loaded: ") + error.what());
    return nullptr;
  }
}

}  // namespace engine
