#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The engine's one seedable generator. Integer draws exclude the upper bound;
// real draws include both bounds.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

  void seed(std::uint64_t seed) { engine_.seed(seed); }
  // The generator's whole state as one line of decimal numbers, and back: a replay that
  // starts in the middle of a session starts from the state the session had there.
  std::string state() const;
  // False, leaving the state as it was, when `text` is not one.
  bool setState(const std::string& text);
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
