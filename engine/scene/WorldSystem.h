#pragma once

namespace engine {

class World;

// A per-world service that takes part in the frame (animation, tweens, audio...).
// Systems are created on first use through World::system<T>() and run in that order.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // After timed sequences and delayed calls: animation, tweens.
  virtual void afterSequences(World& /*world*/) {}
  // After destroys and before the next frame.
  virtual void endOfFrame(World& /*world*/) {}
};

}  // namespace engine
