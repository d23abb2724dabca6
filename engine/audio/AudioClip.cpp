#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/MusicPattern.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

AudioClip::AudioClip(std::string resourcePath, std::vector<float> samples, bool isMusic)
    : resourcePath_(std::move(resourcePath)),
      samples_(std::move(samples)),
      pcm16_(SoundSynth::toInt16(samples_)),
      isMusic_(isMusic) {}

double AudioClip::lengthSec() const { return static_cast<double>(samples_.size()) / SoundSynth::sampleRate; }

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& assetsDir,
                                                 const std::string& resourcePath) {
    const std::filesystem::path sound = assetsDir / (resourcePath + ".sound.json");
    if (std::filesystem::is_regular_file(sound)) {
        return std::make_shared<const AudioClip>(resourcePath, SoundSynth::render(SoundRecipe::load(sound)));
    }
    const std::filesystem::path music = assetsDir / (resourcePath + ".music.json");
    if (std::filesystem::is_regular_file(music)) {
        return std::make_shared<const AudioClip>(resourcePath, MusicPattern::load(music).render(), true);
    }
    throw AudioFormatError(resourcePath + ": no " + sound.filename().string() + " or " +
                           music.filename().string() + " under " + assetsDir.string());
}

}  // namespace engine
