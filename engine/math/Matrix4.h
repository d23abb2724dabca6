/*
 * Holds a transform in sixteen floats that start as the identity, with element access going
 * through index() so the storage order is decided in one place.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstddef>

namespace engine {

// Column-major affine transform (the last row is always 0 0 0 1).
struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[index(row, col)]; }
  float at(int row, int col) const { return m[index(row, col)]; }

  // Row and column must each be 0 to 3. Row 1 of column 3 is element 3 * 4 + 1 = 13.
  static std::size_t index(int row, int col) {
    return static_cast<std::size_t>(col) * 4 + static_cast<std::size_t>(row);
  }

  static Matrix4 trs(Vector3 translation, const Quaternion& rotation, Vector3 scale);
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 transformPoint(Vector3 p) const;
  Vector3 transformVector(Vector3 v) const;
  Matrix4 inverseAffine() const;
  Vector3 translation() const { return {at(0, 3), at(1, 3), at(2, 3)}; }
};

}  // namespace engine
