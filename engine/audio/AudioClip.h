#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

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

  // Resources::asset<AudioClip>(path) loads "<path>.sound.json" (or ".music.json"),
  // once per path; null (one log line) when it cannot, so playing it is silent.
  static std::shared_ptr<AudioClip> load(Resources& resources, std::string_view resourcePath);
  // The same from a folder; throws AudioFormatError with the reason.
  static std::shared_ptr<AudioClip> loadFrom(const std::filesystem::path& assetsDir,
                                             std::string_view resourcePath);

 private:
  std::string resourcePath_;
  std::vector<float> samples_;
  std::vector<std::int16_t> pcm16_;
  bool isMusic_;
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace engine
