/*
 * Makes one waveform sample per call from a phase in [0, 1) that carries over between calls, so
 * the frequency can change without a jump; polyBlep() rounds the saw and square edges.
 */
#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Band-limited step correction around a discontinuity at phase 0.
double polyBlep(double phase, double step) {
  if (phase < step) {
    // Just after the edge the correction goes from -1 to 0; just before it, from 0 to 1.
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Oscillator::next(double frequencyHz, double sampleRate) {
  // A step of at most 0.5 lets a single subtraction wrap the phase.
  const double step = std::min(frequencyHz / sampleRate, 0.5);
  double value = 0.0;
  switch (wave_) {
    case Waveform::sine:
      value = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Waveform::saw:
      value = 2.0 * phase_ - 1.0 - polyBlep(phase_, step);
      break;
    case Waveform::square: {
      value = phase_ < duty_ ? 1.0 : -1.0;
      value += polyBlep(phase_, step);
      // Shifts the falling edge to phase 0: phase 0.1 with duty 0.25 becomes 0.85.
      double fallingPhase = phase_ - duty_;
      if (fallingPhase < 0.0) fallingPhase += 1.0;
      value -= polyBlep(fallingPhase, step);
      break;
    }
    case Waveform::triangle:
      value = 4.0 * std::abs(phase_ - 0.5) - 1.0;
      break;
    case Waveform::whiteNoise:
    case Waveform::pinkNoise:
    case Waveform::brownNoise:
      break;
  }
  phase_ += step;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return value;
}

}  // namespace engine
