#include "game/presentation/TweenMoveHelper.h"

#include "engine/scene/GameObject.h"

namespace game {

void TweenMoveHelper::PlayTween() {
  engine::TweenParams p = params();
  p.x = EndPoint.x;
  p.y = EndPoint.y;
  p.isLocal = islocal;
  if (toTransform == ToTransform::MoveFrom) {
    engine::Tween::moveFrom(gameObject(), p);
  } else {
    engine::Tween::moveTo(gameObject(), p);
  }
}

void TweenMoveHelper::onEnable() {
  if (!playOnce) PlayTween();
  // The slide takes its start when it begins, after this call: putting the object at
  // startPos now makes every showing slide from there.
  const TweenMoveHelper* first = gameObject().getComponent<TweenMoveHelper>();
  if (first && first->toTransform == ToTransform::MoveTo) transform().setLocalPosition(startPos);
}

void TweenMoveHelper::update() {
  if (statics.playTweenForOnce) statics.playTweenForOnce = false;
}

}  // namespace game
