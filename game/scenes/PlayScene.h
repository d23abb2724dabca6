#pragma once

namespace engine {
class World;
}

namespace game {

// Build index 2: the street, the player, the two spawners, the director and the
// controller.
struct PlayScene {
  static constexpr int kBuildIndex = 2;
  // The controller's animations, whose events move the run from one state to the next.
  static constexpr const char* kManagerController = "Animations/Manager";
  static void build(engine::World& world);
};

}  // namespace game
