#pragma once

#include "engine/audio/SoundRecipe.h"

namespace engine {

// Two-pole filter (the usual audio-cookbook low/high/band-pass), retuned
// whenever the cutoff moves so sweeps stay smooth.
class Biquad {
 public:
  void tune(FilterType type, double cutoffHz, double q, double sampleRate);
  double process(double input);

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace engine
