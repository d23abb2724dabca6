#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/presentation/TweenHelper.h"

#include <cstdint>

namespace game {

// Pops its object each time the object is shown: grows it to `EndPoint` (ScaleTo) or
// shrinks it from `EndPoint` back to its size (ScaleFrom). Hidden, it is left at a tenth
// of its size, so the next showing of a ScaleTo helper pops up from there.
class TweenScaleHelper final : public engine::Behaviour<TweenScaleHelper>, public TweenHelper {
 public:
  enum class ToTransform : std::int32_t { ScaleTo, ScaleFrom };

  ToTransform toTransform = ToTransform::ScaleTo;
  // Scale factors; only x and y are used.
  engine::Vector3 EndPoint;

  // Plays the pop now, as showing the object does.
  void PlayTween();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
