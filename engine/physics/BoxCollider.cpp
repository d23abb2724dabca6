/*
 * Connects colliders and bodies to the PhysicsWorld: awake() registers them and the destructors
 * take them out again, which matters because the world keeps plain pointers. It also works out a
 * collider's world box and the body it moves with.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

// id_ is not copied, so the copy counts as unregistered until its own awake() gives it a new id.
BoxCollider::BoxCollider(const BoxCollider& other)
    : Behaviour(other), size(other.size), offset(other.offset), isTrigger(other.isTrigger) {}

BoxCollider::~BoxCollider() {
  // Ids start at 1, so 0 means awake() has not run and there is nothing to remove.
  if (id_ != 0) world().system<PhysicsWorld>().remove(*this);
}

void BoxCollider::awake() {
  id_ = world().system<PhysicsWorld>().nextId();
  world().system<PhysicsWorld>().add(*this);
}

BoxCollider::Bounds BoxCollider::worldBounds() const {
  const Matrix4 m = transform().localToWorld();
  const Vector2 half = size * 0.5f;
  // Starts inside out so that the first corner replaces both limits.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y},
                               Vector2{half.x, half.y}, Vector2{-half.x, half.y}}) {
    const Vector3 p = m.transformPoint(Vector3{offset + corner});
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

Body* BoxCollider::attachedBody() const {
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (Body* body = o->getComponent<Body>()) return body;
  }
  return nullptr;
}

Body::Body(const Body& other) : Behaviour(other), velocity(other.velocity) {}

Body::~Body() {
  if (registered_) world().system<PhysicsWorld>().remove(*this);
}

void Body::awake() {
  registered_ = true;
  world().system<PhysicsWorld>().add(*this);
}

}  // namespace engine
