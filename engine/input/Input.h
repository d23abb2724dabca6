#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/WorldSystem.h"

#include <functional>
#include <vector>

namespace engine {

class PhysicsWorld;
class World;

enum class Key { left, right, a, d, up, down, tab, escape, space, enter, f11, other };

// Taps and keys of one frame. Taps go to the interface layer first; the rest reach
// onTap of the topmost world object whose collider lies under the finger.
class Input final : public WorldSystem {
 public:
  // Returns true when the interface took the tap.
  using InterfaceLayer = std::function<bool(Vector2 screenPx)>;

  Input(World& world, const PhysicsWorld& physics) : world_(world), physics_(physics) {}

  void pushTap(Vector2 screenPx) { queuedTaps_.push_back(screenPx); }
  void pushKey(Key key) { queuedKeys_.push_back(key); }
  void setInterfaceLayer(InterfaceLayer layer) { interfaceLayer_ = std::move(layer); }

  // During a frame: what arrived for it.
  bool keyPressed(Key key) const;
  const std::vector<Key>& keysThisFrame() const { return frameKeys_; }
  const std::vector<Vector2>& tapsThisFrame() const { return frameTaps_; }

  // Hands this frame's taps to the interface or the world.
  void dispatch();
  // Forgets this frame's taps and keys.
  void endFrame();

 private:
  World& world_;
  const PhysicsWorld& physics_;
  std::vector<Vector2> queuedTaps_;
  std::vector<Key> queuedKeys_;
  std::vector<Vector2> frameTaps_;
  std::vector<Key> frameKeys_;
  InterfaceLayer interfaceLayer_;
};

}  // namespace engine
