#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

float fromDb(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace

SoftLimiter::SoftLimiter(int sampleRate, int channels)
    : SoftLimiter(sampleRate, channels, Settings{}) {}

SoftLimiter::SoftLimiter(int sampleRate, int channels, Settings settings)
    : channels_(std::max(channels, 1)),
      threshold_(fromDb(settings.thresholdDb)),
      ceiling_(fromDb(settings.ceilingDb)),
      releaseKeep_(static_cast<float>(
          std::exp(-1.0 / (std::max(settings.releaseSec, 1e-4) * std::max(sampleRate, 1))))) {
  threshold_ = std::min(threshold_, ceiling_);
}

float SoftLimiter::curve(float level) const {
  if (level <= threshold_) return level;
  // tanh leaves the threshold at slope 1 and only nears the ceiling: no corner, no clip.
  // A hair under it, so that where tanh rounds to 1 a float product cannot round over.
  const float room = ceiling_ * 0.9999f - threshold_;
  if (room <= 0.0f) return ceiling_;
  return threshold_ + room * std::tanh((level - threshold_) / room);
}

void SoftLimiter::process(std::span<float> interleaved) {
  const auto channels = static_cast<std::size_t>(channels_);
  for (std::size_t frame = 0; frame + channels <= interleaved.size(); frame += channels) {
    float peak = 0.0f;
    for (std::size_t c = 0; c < channels; ++c)
      peak = std::max(peak, std::abs(interleaved[frame + c]));
    gain_ = 1.0f - (1.0f - gain_) * releaseKeep_;
    if (peak > threshold_) gain_ = std::min(gain_, curve(peak) / peak);
    for (std::size_t c = 0; c < channels; ++c) interleaved[frame + c] *= gain_;
  }
}

}  // namespace engine
