#pragma once

#include "engine/tween/Easing.h"

namespace engine {

// Where a tween stands after `elapsedSec` of running: the progress in [0, 1] handed to
// the easing curve, and whether a tween that does not loop has finished.
struct TweenPhase {
  float progress = 0;
  bool finished = false;
};

// Loop restarts at 0 after each run; pingPong runs 0 -> 1 -> 0 ... A zero duration
// finishes (or, when looping, sits at its end) at once.
TweenPhase tweenPhase(double elapsedSec, double durationSec, LoopType loop);

}  // namespace engine
