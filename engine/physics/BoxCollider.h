#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Body;

// Axis-aligned box in the object's local space (size and offset), turned and mirrored
// with the object. Only trigger contacts are reported; nothing pushes anything.
class BoxCollider final : public Behaviour<BoxCollider> {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider& other);
  ~BoxCollider() override;

  Vector2 size{1, 1};
  Vector2 offset{0, 0};
  bool isTrigger = true;

  // The box in world space, as min and max corners.
  struct Bounds {
    Vector2 min;
    Vector2 max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 extents() const { return (max - min) * 0.5f; }
  };
  Bounds worldBounds() const;
  // The body this collider moves with: on its object or the nearest parent.
  Body* attachedBody() const;
  // Enabled and on an active object.
  bool participates() const { return isActiveAndEnabled(); }
  std::uint64_t id() const { return id_; }

 protected:
  void awake() override;

 private:
  std::uint64_t id_ = 0;
};

}  // namespace engine
