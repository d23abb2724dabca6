#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Rotation as a unit quaternion. Euler angles are in degrees and are applied
// about z first, then x, then y (so (0, 180, 0) mirrors a 2D figure in x).
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static Quaternion fromEuler(Vector3 degrees);
  Vector3 toEuler() const;  // each angle in [0, 360)
  Quaternion operator*(const Quaternion& o) const;
  Vector3 rotate(Vector3 v) const;
  Quaternion inverse() const { return {-x, -y, -z, w}; }
};

}  // namespace engine
