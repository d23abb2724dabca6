#pragma once

namespace engine {
class World;
}

namespace game {

// Build index 2: the street, the player, the two spawners, the director and the
// controller.
struct PlayScene {
  static constexpr int kBuildIndex = 2;
  // The level number the scene shows ("LEVEL n"), 0 in timer mode.
  static inline int shownLevel = 0;
  static void build(engine::World& world);
};

}  // namespace game
