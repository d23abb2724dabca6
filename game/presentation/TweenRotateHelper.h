#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/presentation/TweenHelper.h"

#include <cstdint>

namespace game {

// Turns its object once, when it starts: to `EndingRotation` (RotateTo) or from it back
// to where it stands (RotateFrom), in world angles. Hidden, the object turns back to the
// rotation it started with, and stays there when shown again.
class TweenRotateHelper final : public engine::Behaviour<TweenRotateHelper>, public TweenHelper {
 public:
  enum class ToTransform : std::int32_t { RotateTo, RotateFrom };

  ToTransform toTransform = ToTransform::RotateTo;
  // Degrees about x, y and z.
  engine::Vector3 EndingRotation;

  // Back to the rotation recorded at start.
  void ResetObj();

 protected:
  void start() override;
  void onDisable() override;

 private:
  engine::Vector3 intialpos;
};

}  // namespace game
