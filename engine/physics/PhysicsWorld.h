#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/WorldSystem.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

class Body;
class BoxCollider;

// Moves bodies and reports trigger contacts that begin. Detection is swept, so a fast
// mover cannot pass through a thin trigger within one step.
class PhysicsWorld final : public WorldSystem {
 public:
  void add(BoxCollider& collider);
  void remove(BoxCollider& collider);
  void add(Body& body);
  void remove(Body& body);

  // Moves every body by velocity x dt, then calls onTriggerEnter on both sides of each
  // contact that began, skipping one whose collider a handler has just disabled.
  void step(double dtSec);

  // The collider under a world point nearest the camera (smallest z), if any, among
  // objects whose layer bit is in `layerMask`.
  BoxCollider* topmostAt(Vector2 point, std::uint32_t layerMask = 0xffffffffu) const;
  std::uint64_t nextId() { return ++lastId_; }
  bool touching(const BoxCollider& a, const BoxCollider& b) const;

 private:
  static std::uint64_t pairKey(std::uint64_t a, std::uint64_t b);

  std::vector<BoxCollider*> colliders_;
  std::vector<Body*> bodies_;
  std::unordered_set<std::uint64_t> contacts_;
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
