#include "engine/audio/NoiseGenerator.h"

#include <algorithm>

namespace engine {

NoiseGenerator::NoiseGenerator(std::uint64_t seed) : state_(seed) {}

double NoiseGenerator::white() {
  // splitmix64: small, fast and well mixed even for neighbouring seeds.
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  const double unit = static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  return unit * 2.0 - 1.0;
}

double NoiseGenerator::pink() {
  // Paul Kellet's filter bank: a sum of one-pole filters approximating 1/f.
  const double w = white();
  double* b = pinkState_;
  b[0] = 0.99886 * b[0] + w * 0.0555179;
  b[1] = 0.99332 * b[1] + w * 0.0750759;
  b[2] = 0.96900 * b[2] + w * 0.1538520;
  b[3] = 0.86650 * b[3] + w * 0.3104856;
  b[4] = 0.55000 * b[4] + w * 0.5329522;
  b[5] = -0.7616 * b[5] - w * 0.0168980;
  const double sum = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
  b[6] = w * 0.115926;
  return std::clamp(sum * 0.2, -1.0, 1.0);
}

double NoiseGenerator::brown() {
  brownState_ = (brownState_ + 0.02 * white()) / 1.02;
  return std::clamp(brownState_ * 3.5, -1.0, 1.0);
}

}  // namespace engine
