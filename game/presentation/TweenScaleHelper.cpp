/*
 * Starts a scale tween on each enable and leaves the object small on each disable.
 */
#include "game/presentation/TweenScaleHelper.h"

#include "engine/scene/GameObject.h"

namespace game {

void TweenScaleHelper::PlayTween() {
  engine::TweenParams p = params();
  p.x = EndPoint.x;
  p.y = EndPoint.y;
  if (toTransform == ToTransform::ScaleFrom) {
    engine::Tween::scaleFrom(gameObject(), p);
  } else {
    engine::Tween::scaleTo(gameObject(), p);
  }
}

void TweenScaleHelper::onEnable() { PlayTween(); }

// A fixed scale, not a tenth of the current one, so hiding twice shrinks it no further.
void TweenScaleHelper::onDisable() { transform().setLocalScale({0.1f, 0.1f, 1}); }

}  // namespace game
