#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one seedable generator. Integer draws exclude the upper bound;
// real draws include both bounds.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

  void seed(std::uint64_t seed) { engine_.seed(seed); }
  // Uniform in [low, high); returns low when high <= low.
  int range(int low, int high);
  // Uniform in [low, high].
  float range(float low, float high);
  // Uniform in [0, 1].
  float value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
