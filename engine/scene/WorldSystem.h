#pragma once

namespace engine {

// A per-world object reached by type through the World: the frame's systems (physics,
// input, animation, tweens, particles, audio, drawing), which the frame pipeline creates
// and registers in phase order and steps itself, and services that take no part in the
// frame, made on first use.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
};

}  // namespace engine
