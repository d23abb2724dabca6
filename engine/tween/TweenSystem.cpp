#include "engine/tween/TweenSystem.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenTiming.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Tiny leftovers of summed frame times must not hold a tween back a whole frame.
constexpr double kTimeEpsilon = 1e-9;

float component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
void setComponent(Vector3& v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}
const std::optional<float>& given(const TweenParams& p, int axis) {
  return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// The angle equal to `target` that lies within half a turn of `from`.
float nearestAngle(float from, float target) {
  float delta = std::fmod(target - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {}

Vector3 TweenSystem::read(const GameObject& object, Kind kind, bool isLocal) {
  const Transform& t = object.transform();
  switch (kind) {
    case Kind::move:
      return isLocal ? t.localPosition() : t.position();
    case Kind::scale:
      return t.localScale();
    case Kind::rotate:
    default:
      return isLocal ? t.localEulerAngles() : t.eulerAngles();
  }
}

void TweenSystem::write(GameObject& object, Kind kind, bool isLocal, Vector3 value) {
  Transform& t = object.transform();
  switch (kind) {
    case Kind::move:
      if (isLocal) {
        t.setLocalPosition(value);
      } else {
        t.setPosition(value);
      }
      break;
    case Kind::scale:
      t.setLocalScale(value);
      break;
    case Kind::rotate:
      if (isLocal) {
        t.setLocalEulerAngles(value);
      } else {
        t.setEulerAngles(value);
      }
      break;
  }
}

void TweenSystem::start(GameObject& object, Kind kind, const TweenParams& params) {
  stopKind(object, kind);
  Running tween;
  tween.object = object;
  tween.kind = kind;
  tween.params = params;
  tween.startedFrame = world_.time().frameCount();
  tween.delayLeftSec = std::max(0.0f, params.delay);
  tweens_.push_back(std::move(tween));
}

void TweenSystem::stopKind(const GameObject& object, Kind kind) {
  std::erase_if(tweens_,
                [&](const Running& t) { return t.kind == kind && t.object.get() == &object; });
}

void TweenSystem::stop(const GameObject& object) {
  std::erase_if(tweens_, [&](const Running& t) { return t.object.get() == &object; });
}

bool TweenSystem::isTweening(const GameObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Running& t) { return t.object.get() == &object; });
}

void TweenSystem::advance(double scaledDtSec, double unscaledDtSec) {
  // Tweens are plain data, so stepping cannot start new ones; no hook runs in here.
  std::erase_if(tweens_, [&](Running& t) { return !advance(t, scaledDtSec, unscaledDtSec); });
}

bool TweenSystem::advance(Running& tween, double scaledDt, double unscaledDt) {
  GameObject* object = tween.object.get();
  if (!object || object->isDestroyRequested() || !object->activeInHierarchy()) return false;
  double dt = tween.params.ignoreTimeScale ? unscaledDt : scaledDt;
  // The frame that started the tween had already gone by when the call was made.
  if (tween.startedFrame == world_.time().frameCount()) dt = 0;
  if (!tween.begun) {
    tween.delayLeftSec -= dt;
    if (tween.delayLeftSec > kTimeEpsilon) return true;
    dt = std::max(0.0, -tween.delayLeftSec);
    begin(tween, *object);
  }
  tween.elapsedSec += dt;
  if (tween.params.loopType == LoopType::none &&
      tween.elapsedSec + kTimeEpsilon >= tween.params.time) {
    tween.elapsedSec = std::max(tween.elapsedSec, static_cast<double>(tween.params.time));
  }
  const TweenPhase phase = tweenPhase(tween.elapsedSec, tween.params.time, tween.params.loopType);
  apply(tween, *object, phase.progress);
  return !phase.finished;
}

void TweenSystem::begin(Running& tween, GameObject& object) {
  tween.begun = true;
  const bool isLocal = tween.params.isLocal;
  tween.from = read(object, tween.kind, isLocal);
  tween.to = tween.from;
  for (int axis = 0; axis < 3; ++axis) {
    const auto& target = given(tween.params, axis);
    if (!target) continue;
    float value = *target;
    // A punch's target is its amplitude, not an angle to reach.
    if (tween.kind == Kind::rotate && tween.params.easeType != EaseType::punch) {
      value = nearestAngle(component(tween.from, axis), value);
    }
    setComponent(tween.to, axis, value);
  }
}

void TweenSystem::apply(Running& tween, GameObject& object, float progress) {
  const TweenParams& p = tween.params;
  // Rotations are written whole (Euler angles read back in another form could not be
  // mixed axis by axis); moves and scales touch only their own axes.
  Vector3 value = tween.kind == Kind::rotate ? tween.from : read(object, tween.kind, p.isLocal);
  for (int axis = 0; axis < 3; ++axis) {
    if (!given(p, axis)) continue;
    setComponent(
        value, axis,
        ease(p.easeType, component(tween.from, axis), component(tween.to, axis), progress));
  }
  write(object, tween.kind, p.isLocal, value);
}

}  // namespace engine
