#pragma once

#include "engine/audio/SoundRecipe.h"

namespace engine {

// One periodic voice. Square and saw edges are smoothed (polyBLEP) so high
// notes do not alias into a harsh fizz.
class Oscillator {
 public:
  Oscillator(Waveform wave, double duty) : wave_(wave), duty_(duty) {}

  // Next sample in [-1, 1] at the given frequency.
  double next(double frequencyHz, double sampleRate);

 private:
  Waveform wave_;
  double duty_;
  double phase_ = 0.0;
};

}  // namespace engine
