#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

// How one rendering of a recipe differs from the file: music plays the same
// voice at many pitches and note lengths.
struct VoiceOptions {
  double pitchScale = 1.0;        // multiplies every oscillator pitch
  std::optional<double> gateSec;  // note held this long: replaces each layer's sustainTime
  bool normalize = true;          // scale the peak to the recipe's gain
};

// Turns a recipe into mono PCM at 44100 Hz. Deterministic: noise comes from
// the recipe's seed, so the same recipe always gives the same samples.
class SoundSynth {
 public:
  static constexpr int sampleRate = 44100;

  // Samples in [-1, 1]; normalised so the peak equals the recipe's gain.
  static std::vector<float> render(const SoundRecipe& recipe, const VoiceOptions& options = {});
  // How many samples render() gives, known without rendering.
  static std::size_t sampleCount(const SoundRecipe& recipe, const VoiceOptions& options = {});

  // Scales `samples` so their peak is `peak` (silence stays silence).
  static void normalizePeak(std::span<float> samples, double peak);
};

}  // namespace engine
