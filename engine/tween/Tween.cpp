/*
 * Turns calls on an object into work for the TweenSystem of that object's world. To-tweens pass
 * their settings straight on, while from-tweens first move the property and then start an ordinary
 * tween back. Nothing is kept here; running tweens live in the system.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

using Kind = TweenSystem::Kind;

void startTo(GameObject& object, Kind kind, const TweenParams& params) {
  object.world().system<TweenSystem>().start(object, kind, params);
}

// Jumps to the given values now and tweens back to the values the object had.
void startFrom(GameObject& object, Kind kind, const TweenParams& params) {
  TweenSystem& tweens = object.world().system<TweenSystem>();
  tweens.stopKind(object, kind);
  const Vector3 original = TweenSystem::read(object, kind, params.isLocal);
  Vector3 jumped = original;
  // The copy keeps time, delay, easing and looping, and swaps only the targets. With x at 5 and a
  // given x of 0, the object jumps to 0 and the tween's target becomes 5. Axes left empty stay
  // empty, so the tween leaves them out.
  TweenParams back = params;
  if (params.x) {
    jumped.x = *params.x;
    back.x = original.x;
  }
  if (params.y) {
    jumped.y = *params.y;
    back.y = original.y;
  }
  if (params.z) {
    jumped.z = *params.z;
    back.z = original.z;
  }
  // The jump happens even when a delay is set; the tween reads its start from the object later, so
  // it starts from these values.
  TweenSystem::write(object, kind, params.isLocal, jumped);
  tweens.start(object, kind, back);
}

}  // namespace

namespace Tween {

void moveTo(GameObject& object, const TweenParams& params) { startTo(object, Kind::move, params); }
void moveFrom(GameObject& object, const TweenParams& params) {
  startFrom(object, Kind::move, params);
}
void scaleTo(GameObject& object, const TweenParams& params) {
  startTo(object, Kind::scale, params);
}
void scaleFrom(GameObject& object, const TweenParams& params) {
  startFrom(object, Kind::scale, params);
}
void rotateTo(GameObject& object, const TweenParams& params) {
  startTo(object, Kind::rotate, params);
}
void rotateFrom(GameObject& object, const TweenParams& params) {
  startFrom(object, Kind::rotate, params);
}

// A from-tween stopped during its delay leaves the object at the jumped values.
void stop(GameObject& object) { object.world().system<TweenSystem>().stop(object); }

bool isTweening(const GameObject& object) {
  const TweenSystem* tweens = object.world().findSystem<TweenSystem>();
  return tweens && tweens->isTweening(object);
}

}  // namespace Tween

}  // namespace engine
