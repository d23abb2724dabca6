/*
 * Converts elapsed time into progress by counting runs, without keeping state between calls.
 */
#include "engine/tween/TweenTiming.h"

#include <cmath>

namespace engine {

TweenPhase tweenPhase(double elapsedSec, double durationSec, LoopType loop) {
  // Also keeps the division below from dividing by zero.
  if (durationSec <= 0) return {1, loop == LoopType::none};
  const double runs = elapsedSec > 0 ? elapsedSec / durationSec : 0;
  switch (loop) {
    case LoopType::loop:
      return {static_cast<float>(runs - std::floor(runs)), false};
    case LoopType::pingPong: {
      // Two runs make one cycle: 1.25 runs gives 0.75, on the way back.
      const double cycle = std::fmod(runs, 2.0);
      return {static_cast<float>(cycle <= 1 ? cycle : 2 - cycle), false};
    }
    case LoopType::none:
    default:
      if (runs >= 1) return {1, true};
      return {static_cast<float>(runs), false};
  }
}

}  // namespace engine
