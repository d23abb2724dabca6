/*
 * Turns tween progress into an eased value between two endpoints. ease() gets a fraction from
 * fraction(), which clamps progress and calls the curve picked by type, and interpolates with it;
 * punch is handled apart because its end value is an amplitude. The curves keep no state, and many
 * have no range check because fraction() has already clamped t.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Makes the back curves pass their ends by about a tenth of the distance.
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float easeInQuad(float t) { return t * t; }
float easeOutQuad(float t) { return -t * (t - 2); }
float easeInOutQuad(float t) {
  // Doubling t gives each half its own run, scaled by 0.5. For t = 0.75, t becomes 1.5, then 0.5,
  // and the result is 0.875.
  t *= 2;
  if (t < 1) return 0.5f * t * t;
  t -= 1;
  return -0.5f * (t * (t - 2) - 1);
}

float easeInCubic(float t) { return t * t * t; }
float easeOutCubic(float t) {
  t -= 1;
  return t * t * t + 1;
}
float easeInOutCubic(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t * t;
  t -= 2;
  return 0.5f * (t * t * t + 2);
}

float easeInQuart(float t) { return t * t * t * t; }
float easeOutQuart(float t) {
  t -= 1;
  // The even power loses the sign of t - 1, so the result is negated; the odd powers in the cubic
  // and quint versions keep it.
  return -(t * t * t * t - 1);
}
float easeInOutQuart(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t * t * t;
  t -= 2;
  return -0.5f * (t * t * t * t - 2);
}

float easeInQuint(float t) { return t * t * t * t * t; }
float easeOutQuint(float t) {
  t -= 1;
  return t * t * t * t * t + 1;
}
float easeInOutQuint(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t * t * t * t;
  t -= 2;
  return 0.5f * (t * t * t * t * t + 2);
}

float easeInSine(float t) { return 1 - std::cos(t * kPi / 2); }
float easeOutSine(float t) { return std::sin(t * kPi / 2); }
float easeInOutSine(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

// The exponential curves never quite reach their ends; pin them so a tween lands.
float easeInExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
// Unpinned, t = 1 would give 1 - 2^-10, about 0.999. The other end needs no pin, since 2^0 makes
// it exactly 0.
float easeOutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float easeInOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  t *= 2;
  if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
  t -= 1;
  return 0.5f * (2 - std::pow(2.0f, -10 * t));
}

// The root is real only while t is within [-1, 1]; beyond that the circle curves return NaN.
float easeInCirc(float t) { return -(std::sqrt(1 - t * t) - 1); }
float easeOutCirc(float t) {
  t -= 1;
  return std::sqrt(1 - t * t);
}
float easeInOutCirc(float t) {
  t *= 2;
  if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
  t -= 2;
  return 0.5f * (std::sqrt(1 - t * t) + 1);
}

float linear(float t) { return t; }

// Overshoots a little and wobbles into place.
float spring(float t) {
  // Past 1, the fractional power below would take a negative base and return NaN.
  t = std::clamp(t, 0.0f, 1.0f);
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
         (1 + 1.2f * (1 - t));
}

// Four parabolas of equal steepness, since 7.5625 is 2.75 squared. Each later one is centred on
// its bounce's low point (0.75, 0.9375, 0.984375) and meets its neighbour at exactly 1, so the
// offsets and limits must change together.
float easeOutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float easeInBounce(float t) { return 1 - easeOutBounce(1 - t); }
float easeInOutBounce(float t) {
  if (t < 0.5f) return easeInBounce(t * 2) * 0.5f;
  return easeOutBounce(t * 2 - 1) * 0.5f + 0.5f;
}

float easeInBack(float t) {
  const float s = kBackOvershoot;
  // Negative until t passes s / (s + 1), about 0.63, with a low near -0.1 at t = 0.42.
  return t * t * ((s + 1) * t - s);
}
float easeOutBack(float t) {
  const float s = kBackOvershoot;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
float easeInOutBack(float t) {
  // Each half is scaled by 0.5, so the larger factor keeps the overshoot near 0.1 of the whole
  // distance.
  const float s = kBackOvershoot * 1.525f;
  t *= 2;
  if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// Elastic curves of amplitude 1 with a period of 0.3 (0.45 for in-out).
float easeInElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float p = 0.3f;
  // A quarter period of shift puts the sine at -1 where the envelope is 1, so the curve meets its
  // end value there without a jump.
  const float s = p / 4;
  t -= 1;
  return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}
float easeOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float p = 0.3f;
  const float s = p / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}
float easeInOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float p = 0.3f * 1.5f;
  const float s = p / 4;
  // Progress now runs from -1 to 1, and both branches give 0.5 at the middle.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

float punch(float t) {
  if (t <= 0 || t >= 1) return 0;
  const float period = 0.3f;
  // With no phase shift the shake starts from 0; a quarter period in, at t = 0.075, it stands at
  // about 0.59.
  return std::pow(2.0f, -10 * t) * std::sin(t * (2 * kPi) / period);
}

float fraction(EaseType type, float t) {
  using Curve = float (*)(float);
  // Indexed by the enum's value, so the order must match EaseType exactly.
  static constexpr std::array<Curve, kEaseTypeCount> curves = {
      easeInQuad,     easeOutQuad,      easeInOutQuad,  easeInCubic, easeOutCubic,  easeInOutCubic,
      easeInQuart,    easeOutQuart,     easeInOutQuart, easeInQuint, easeOutQuint,  easeInOutQuint,
      easeInSine,     easeOutSine,      easeInOutSine,  easeInExpo,  easeOutExpo,   easeInOutExpo,
      easeInCirc,     easeOutCirc,      easeInOutCirc,  linear,      spring,        easeInBounce,
      easeOutBounce,  easeInOutBounce,  easeInBack,     easeOutBack, easeInOutBack, easeInElastic,
      easeOutElastic, easeInOutElastic, punch};
  const auto index = static_cast<std::size_t>(type);
  // A negative type turns into a huge index, so it also falls back to linear.
  const Curve curve = index < curves.size() ? curves[index] : linear;
  return curve(std::clamp(t, 0.0f, 1.0f));
}

}  // namespace easing

float ease(EaseType type, float start, float end, float t) {
  if (type == EaseType::punch) return start + end * easing::punch(std::clamp(t, 0.0f, 1.0f));
  // Only progress is clamped, not the result: from 10 to 20, a fraction of 1.1 gives 21.
  return start + (end - start) * easing::fraction(type, t);
}

}  // namespace engine
