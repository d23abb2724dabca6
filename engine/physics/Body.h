#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Moves its object by velocity every frame; colliders on it and on children that have
// no body of their own move with it and never touch each other.
class Body final : public Behaviour<Body> {
 public:
  Body() = default;
  Body(const Body& other);
  ~Body() override;

  Vector2 velocity{0, 0};

 protected:
  void awake() override;

 private:
  bool registered_ = false;
};

}  // namespace engine
