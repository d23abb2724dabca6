#pragma once

#include "engine/tween/Easing.h"

#include <optional>

namespace engine {

class GameObject;

// Settings of one tween. An axis left empty keeps its value.
struct TweenParams {
  std::optional<float> x;
  std::optional<float> y;
  std::optional<float> z;
  float time = 1;
  float delay = 0;
  EaseType easeType = EaseType::easeOutExpo;
  LoopType loopType = LoopType::none;
  // Move and rotate in the parent's space rather than the world's (scale is always local).
  bool isLocal = false;
  // Runs on unscaled time, so it plays on while the game is paused.
  bool ignoreTimeScale = false;
};

// Move, scale and rotate tweens on scene objects, run by the world's TweenSystem.
// A to-tween takes its starting value when it begins: after its delay, and never inside
// the call that starts it, so a value set right after the call is where it starts.
// A from-tween puts the property at the given value at once and animates it back.
// Starting a tween of the same kind on an object replaces the one running there; a tween
// ends when its object is destroyed or deactivated.
namespace Tween {

void moveTo(GameObject& object, const TweenParams& params);
void moveFrom(GameObject& object, const TweenParams& params);
void scaleTo(GameObject& object, const TweenParams& params);
void scaleFrom(GameObject& object, const TweenParams& params);
// Angles in degrees; each axis turns the short way round.
void rotateTo(GameObject& object, const TweenParams& params);
void rotateFrom(GameObject& object, const TweenParams& params);

// Stops every tween of the object where it stands.
void stop(GameObject& object);
bool isTweening(const GameObject& object);

}  // namespace Tween

}  // namespace engine
