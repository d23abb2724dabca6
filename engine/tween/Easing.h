#pragma once

#include <cstdint>

namespace engine {

// Easing curves, numbered as scene data stores them.
enum class EaseType : std::int32_t {
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch,
};

inline constexpr int kEaseTypeCount = 33;

// How a tween carries on after one run: stop, restart from the start, or turn back.
enum class LoopType : std::int32_t { none, loop, pingPong };

namespace easing {

// Each curve maps progress t in [0, 1] to the fraction of the way from start to end
// (0 at t = 0 and 1 at t = 1, except punch, which shakes and settles back at 0).
float easeInQuad(float t);
float easeOutQuad(float t);
float easeInOutQuad(float t);
float easeInCubic(float t);
float easeOutCubic(float t);
float easeInOutCubic(float t);
float easeInQuart(float t);
float easeOutQuart(float t);
float easeInOutQuart(float t);
float easeInQuint(float t);
float easeOutQuint(float t);
float easeInOutQuint(float t);
float easeInSine(float t);
float easeOutSine(float t);
float easeInOutSine(float t);
float easeInExpo(float t);
float easeOutExpo(float t);
float easeInOutExpo(float t);
float easeInCirc(float t);
float easeOutCirc(float t);
float easeInOutCirc(float t);
float linear(float t);
float spring(float t);
float easeInBounce(float t);
float easeOutBounce(float t);
float easeInOutBounce(float t);
float easeInBack(float t);
float easeOutBack(float t);
float easeInOutBack(float t);
float easeInElastic(float t);
float easeOutElastic(float t);
float easeInOutElastic(float t);
// A decaying shake of amplitude 1 that starts and ends at 0.
float punch(float t);

// The curve's fraction at t (clamped to [0, 1]).
float fraction(EaseType type, float t);

}  // namespace easing

// The eased value between start and end at progress t. For punch, `end` is the
// amplitude of the shake around `start`, and the value comes back to `start`.
float ease(EaseType type, float start, float end, float t);

}  // namespace engine
