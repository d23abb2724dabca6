/*
 * Turns the wall-clock length of each frame into clamped unscaled and scaled time, then splits the
 * scaled part into equal sub-steps.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::advance(double realDtSec) {
  const double dt = std::clamp(realDtSec, 0.0, kMaxFrameSec);
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  unscaledTime_ += dt;
  time_ += deltaTime_;
  fixedStepCount_ = fixedStepsFor(deltaTime_);
  fixedStepSec_ = fixedStepCount_ > 0 ? deltaTime_ / fixedStepCount_ : 0;
  ++frameCount_;
}

int Clock::fixedStepsFor(double dtSec) {
  if (!(dtSec > 0)) return 0;
  // A frame of 1/59.94 s gives 1.001 - 0.01, rounded up to one step.
  const double steps = std::ceil(dtSec / kMaxFixedStepSec - kFixedStepSlack);
  return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMaxFixedSteps)));
}

}  // namespace engine
