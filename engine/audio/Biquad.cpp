/*
 * Derives second-order filter coefficients from a type, cutoff and q, then filters one sample per
 * call; retuning leaves the sample history alone, so the cutoff can move between samples.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Biquad::tune(FilterType type, double cutoffHz, double q, double sampleRate) {
  if (type == FilterType::none) {
    // With b0_ at 1 and the rest at 0, process() returns its input unchanged.
    b0_ = 1.0;
    b1_ = b2_ = a1_ = a2_ = 0.0;
    return;
  }
  // Above ~0.45 of the sample rate the cookbook formulas become unstable.
  const double frequency = std::clamp(cutoffHz, 10.0, 0.45 * sampleRate);
  const double omega = 2.0 * std::numbers::pi * frequency / sampleRate;
  const double cosOmega = std::cos(omega);
  // q is a divisor here, so it must not be zero.
  const double alpha = std::sin(omega) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  double b0 = 0.0, b1 = 0.0, b2 = 0.0;
  switch (type) {
    case FilterType::lowPass:
      b0 = (1.0 - cosOmega) / 2.0;
      b1 = 1.0 - cosOmega;
      b2 = b0;
      break;
    case FilterType::highPass:
      b0 = (1.0 + cosOmega) / 2.0;
      b1 = -(1.0 + cosOmega);
      b2 = b0;
      break;
    case FilterType::bandPass:
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
    case FilterType::none:
      break;
  }
  // Dividing by a0 here spares process() a division per sample.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cosOmega / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Biquad::process(double input) {
  const double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older slots are filled first, or the previous sample would be lost.
  x2_ = x1_;
  x1_ = input;
  y2_ = y1_;
  y1_ = output;
  return output;
}

}  // namespace engine
