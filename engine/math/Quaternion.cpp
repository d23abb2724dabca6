/*
 * Converts between Euler degrees and quaternions, multiplies quaternions and rotates vectors.
 * fromEuler multiplies one half-angle quaternion per axis and toEuler undoes that same order, so
 * the two must change together.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The axis must have unit length, or the result is not a unit quaternion.
Quaternion axisAngle(float ax, float ay, float az, float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {ax * s, ay * s, az * s, std::cos(half)};
}

// fmod keeps the sign of its input, so -90 stays -90 and the added turn makes it 270.
float wrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // Snap values that are a rounding step away from a full turn.
  if (r > 359.9995f) r = 0;
  return r;
}

}  // namespace

Quaternion Quaternion::fromEuler(Vector3 d) {
  // Applied z, then x, then y: q = qy * qx * qz.
  return axisAngle(0, 1, 0, d.y) * axisAngle(1, 0, 0, d.x) * axisAngle(0, 0, 1, d.z);
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::rotate(Vector3 v) const {
  const Quaternion p{v.x, v.y, v.z, 0};
  // inverse() only negates x, y and z, which undoes the rotation for unit quaternions alone.
  const Quaternion r = (*this) * p * inverse();
  return {r.x, r.y, r.z};
}

Vector3 Quaternion::toEuler() const {
  // Inverse of fromEuler's y * x * z order.
  const float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // Within about 0.26 degrees of x = 90 or -90 the y and z turns act about the same axis, so z is
  // set to 0 and y carries the whole turn.
  if (std::abs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(std::clamp(sinX, -1.0f, 1.0f)) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

}  // namespace engine
