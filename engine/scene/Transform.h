#pragma once

#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent.
// Euler rotations are in degrees; (0, 180, 0) mirrors the object and its children in x.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Re-parents; with keepWorld the world position, rotation and scale are kept.
  void setParent(Transform* parent, bool keepWorld = true);
  bool isDescendantOf(const Transform& other) const;

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; }
  Vector3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vector3 degrees) {
    localEuler_ = degrees;
    localRotation_ = Quaternion::fromEuler(degrees);
  }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; }

  Vector3 position() const;
  void setPosition(Vector3 worldPosition);
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().toEuler(); }
  void setEulerAngles(Vector3 worldDegrees);
  void setRotation(const Quaternion& worldRotation);
  // Scale in world space, signs dropped (a mirror is a rotation here, not a scale).
  Vector3 lossyScale() const;

  Matrix4 localMatrix() const;
  Matrix4 localToWorld() const;
  Matrix4 worldToLocal() const { return localToWorld().inverseAffine(); }
  // World position of a point given in this transform's local space.
  Vector3 transformPoint(Vector3 local) const { return localToWorld().transformPoint(local); }

  // Copies the local values of another transform (used when instantiating).
  void copyLocalFrom(const Transform& other);

 private:
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Vector3 localEuler_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
