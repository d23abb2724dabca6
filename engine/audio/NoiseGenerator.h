#pragma once

#include <cstdint>

namespace engine {

// Seeded noise with its own tiny generator, so a recipe renders the same
// samples on every run and platform (std distributions are not portable).
class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint64_t seed);

  // Flat spectrum, in [-1, 1].
  double white();
  // -3 dB per octave, roughly in [-1, 1].
  double pink();
  // -6 dB per octave (integrated white with a leak), roughly in [-1, 1].
  double brown();

 private:
  std::uint64_t state_;
  double pinkState_[7] = {};
  double brownState_ = 0.0;
};

}  // namespace engine
