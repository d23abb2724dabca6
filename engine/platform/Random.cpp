#include "engine/platform/Random.h"

#include <sstream>

namespace engine {

int Random::range(int low, int high) {
  if (high <= low) return low;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
  // Rejection sampling keeps the draw exactly uniform and the same on every platform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  const std::uint64_t bits = engine_() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

std::string Random::state() const {
  std::ostringstream out;
  out << engine_;
  return out.str();
}

bool Random::setState(const std::string& text) {
  if (text.find_first_not_of("0123456789 ") != std::string::npos) return false;
  std::istringstream in(text);
  std::mt19937_64 restored;
  in >> restored;
  if (in.fail()) return false;
  // Nothing may follow the state's numbers.
  in >> std::ws;
  if (!in.eof()) return false;
  engine_ = restored;
  return true;
}

float Random::range(float low, float high) { return low + (high - low) * value(); }

}  // namespace engine
