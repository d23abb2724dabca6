#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/presentation/TweenHelper.h"

#include <cstdint>

namespace game {

// Slides its object each time the object is shown: from `startPos` to `EndPoint`
// (MoveTo), or from `EndPoint` back to where it stands (MoveFrom). Only x and y move.
class TweenMoveHelper final : public engine::Behaviour<TweenMoveHelper>, public TweenHelper {
 public:
  enum class ToTransform : std::int32_t { MoveTo, MoveFrom };

  ToTransform toTransform = ToTransform::MoveTo;
  engine::Vector3 EndPoint;
  // EndPoint is relative to the parent rather than in world space.
  bool islocal = false;
  // Where a MoveTo slide starts, relative to the parent.
  engine::Vector3 startPos;
  // Shown without sliding (a MoveTo helper is still put at startPos).
  bool playOnce = false;
  struct Statics {
    // True until the first frame a move helper is active in the process.
    bool playTweenForOnce = true;
  };
  static Statics statics;

  // Plays the slide now, as showing the object does.
  void PlayTween();

 protected:
  void onEnable() override;
  void update() override;
};

inline TweenMoveHelper::Statics TweenMoveHelper::statics;

}  // namespace game
