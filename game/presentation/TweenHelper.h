#pragma once

#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace game {

// What every tween helper is set up with in the scene data: the curve, the loop mode, one
// run's duration and the wait before it starts.
struct TweenHelper {
  engine::EaseType EaseType = engine::EaseType::linear;
  engine::LoopType loopType = engine::LoopType::none;
  float time = 1;
  float delay = 0;
  // Counts real time, so a panel that opens while the game is paused still moves in.
  bool ignoreTimeScale = false;

  // The tween's settings without its target.
  engine::TweenParams params() const {
    engine::TweenParams p;
    p.time = time;
    p.easeType = EaseType;
    p.delay = delay;
    p.loopType = loopType;
    p.ignoreTimeScale = ignoreTimeScale;
    return p;
  }
};

}  // namespace game
