#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound ready to play: mono PCM at SoundSynth::sampleRate, synthesised once
// from its recipe (`<path>.sound.json`) or music pattern (`<path>.music.json`).
class AudioClip {
public:
    AudioClip(std::string resourcePath, std::vector<float> samples, bool isMusic = false);

    const std::string& resourcePath() const { return resourcePath_; }
    std::span<const float> samples() const { return samples_; }
    // The same samples as 16-bit PCM, which is what audio hardware takes.
    std::span<const std::int16_t> pcm16() const { return pcm16_; }
    double lengthSec() const;
    // Music is rendered as a seamless loop.
    bool isMusic() const { return isMusic_; }

    // Loads `<assetsDir>/<resourcePath>.sound.json`, or `.music.json` if that
    // exists instead. Throws AudioFormatError when neither can be used.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& assetsDir,
                                                 const std::string& resourcePath);

private:
    std::string resourcePath_;
    std::vector<float> samples_;
    std::vector<std::int16_t> pcm16_;
    bool isMusic_;
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace engine
