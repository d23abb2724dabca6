#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

// A sound ready to play: mono PCM at SoundSynth::sampleRate, synthesised from its recipe
// (`<path>.sound.json`) or music pattern (`<path>.music.json`). Loading reads the file at
// once, so a broken one is reported there and then, and leaves the synthesis to the
// world's SynthWorker: the clip's length is known straight away, its samples a moment later.
class AudioClip {
 public:
  // Plays of one clip sounding at once when its recipe does not say.
  static constexpr int kDefaultMaxVoices = 2;

  // A clip whose samples are here already.
  AudioClip(std::string resourcePath, std::vector<float> samples, bool isMusic = false,
            int maxVoices = kDefaultMaxVoices);
  // A clip of `sampleCount` samples still to be made; fill() brings them.
  AudioClip(std::string resourcePath, std::size_t sampleCount, bool isMusic, int maxVoices);

  const std::string& resourcePath() const { return resourcePath_; }
  // Known before the samples are.
  std::size_t sampleCount() const { return sampleCount_; }
  double lengthSec() const;
  // Music is rendered as a seamless loop.
  bool isMusic() const { return isMusic_; }
  // At most this many plays of the clip sound at once; a new one replaces the oldest.
  int maxVoices() const { return maxVoices_; }

  bool isReady() const { return ready_.load(std::memory_order_acquire); }
  // Waits while the samples are still being made, so code that must not wait (a frame,
  // the audio device) asks isReady() first.
  std::span<const float> samples() const;
  // Hands over the samples, once, from any thread; empty when they could not be made,
  // which plays as silence.
  void fill(std::vector<float> samples);

  // Resources::asset<AudioClip>(path) loads "<path>.sound.json" (or ".music.json"),
  // once per path; null (one log line) when it cannot, so playing it is silent.
  static std::shared_ptr<AudioClip> load(Resources& resources, std::string_view resourcePath);
  // The same from a folder, synthesised before it returns; throws AudioFormatError with
  // the reason.
  static std::shared_ptr<AudioClip> loadFrom(const std::filesystem::path& assetsDir,
                                             std::string_view resourcePath);

 private:
  std::string resourcePath_;
  std::size_t sampleCount_;
  bool isMusic_;
  int maxVoices_;
  std::vector<float> samples_;  // written once, before ready_ is set
  std::atomic<bool> ready_{false};
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

}  // namespace engine
