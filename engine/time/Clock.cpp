#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

void Clock::advance(double realDtSec) {
  const double dt = std::clamp(realDtSec, 0.0, kMaxFrameSec);
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  unscaledTime_ += dt;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
