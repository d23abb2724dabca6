/*
 * Links transforms into a tree and converts between local and world space. Only local values are
 * stored: world position, rotation and scale are worked out on each call by walking up parent_, so
 * moving a parent moves its children with no update pass. The world setters go the other way,
 * through the parent's inverse. Both sides of a parent link change together in setParent().
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Transform::setParent(Transform* parent, bool keepWorld) {
  // A parent taken from its own subtree would close a loop, and the upward walks here would not
  // end.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
  // World values are read before relinking, as they depend on the old parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_.refreshHierarchyActive();
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent scale keeps the 6.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
}

bool Transform::isDescendantOf(const Transform& other) const {
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

Matrix4 Transform::localMatrix() const {
  return Matrix4::trs(localPosition_, localRotation_, localScale_);
}

Matrix4 Transform::localToWorld() const {
  Matrix4 m = localMatrix();
  // Each ancestor multiplies from the left: root * parent * local.
  for (const Transform* t = parent_; t; t = t->parent_) m = t->localMatrix() * m;
  return m;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->localToWorld().transformPoint(localPosition_);
}

void Transform::setPosition(Vector3 worldPosition) {
  localPosition_ = parent_ ? parent_->worldToLocal().transformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::setRotation(const Quaternion& worldRotation) {
  localRotation_ = parent_ ? parent_->rotation().inverse() * worldRotation : worldRotation;
  // Keeps the stored degrees in step with the quaternion.
  localEuler_ = localRotation_.toEuler();
}

void Transform::setEulerAngles(Vector3 worldDegrees) {
  setRotation(Quaternion::fromEuler(worldDegrees));
}

Vector3 Transform::lossyScale() const {
  const Matrix4 m = localToWorld();
  auto column = [&](int c) {
    return std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c));
  };
  return {column(0), column(1), column(2)};
}

void Transform::copyLocalFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localEuler_ = other.localEuler_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

}  // namespace engine
