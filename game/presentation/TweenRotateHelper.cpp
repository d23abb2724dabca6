#include "game/presentation/TweenRotateHelper.h"

#include "engine/scene/GameObject.h"

namespace game {

void TweenRotateHelper::start() {
  intialpos = transform().eulerAngles();
  engine::TweenParams p = params();
  p.x = EndingRotation.x;
  p.y = EndingRotation.y;
  p.z = EndingRotation.z;
  if (toTransform == ToTransform::RotateFrom) {
    engine::Tween::rotateFrom(gameObject(), p);
  } else {
    engine::Tween::rotateTo(gameObject(), p);
  }
}

void TweenRotateHelper::onDisable() {
  // Hidden and shown again within one frame, the turn would carry on; it must not.
  engine::Tween::stop(gameObject());
  ResetObj();
}

void TweenRotateHelper::ResetObj() { transform().setEulerAngles(intialpos); }

}  // namespace game
