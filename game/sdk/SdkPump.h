#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace game {

// Gives an SDK stand-in its turn on the game's frame loop, once a frame, as a real SDK's
// callbacks come back to the game's thread: it sits on a hidden object of its own that
// survives scene loads.
class SdkPump final : public engine::Behaviour<SdkPump> {
 public:
  std::function<void()> tick;

  // A new hidden object `name` calling `tick` every frame from now on.
  static void install(engine::World& world, const std::string& name, std::function<void()> tick);

 protected:
  void update() override;
};

}  // namespace game
