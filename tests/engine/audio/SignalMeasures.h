#pragma once

#include <algorithm>
#include <cmath>
#include <span>

// Rough measures of rendered PCM, enough to tell a thump from a hiss.
namespace engine::signal {

inline double rms(std::span<const float> samples) {
  double sum = 0.0;
  for (float sample : samples) sum += static_cast<double>(sample) * sample;
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline double peak(std::span<const float> samples) {
  double result = 0.0;
  for (float sample : samples) result = std::max(result, static_cast<double>(std::abs(sample)));
  return result;
}

// Sign changes per second: rises with pitch and with brightness.
inline double zeroCrossingsPerSec(std::span<const float> samples, double sampleRate) {
  if (samples.size() < 2) return 0.0;
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] >= 0.0f) != (samples[i] >= 0.0f)) ++crossings;
  }
  return crossings * sampleRate / static_cast<double>(samples.size());
}

// Largest step between neighbouring samples: a click shows up as an outlier.
inline double largestStep(std::span<const float> samples) {
  double result = 0.0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    result = std::max(result, static_cast<double>(std::abs(samples[i] - samples[i - 1])));
  }
  return result;
}

}  // namespace engine::signal
