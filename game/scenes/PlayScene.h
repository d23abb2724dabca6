#pragma once

#include "game/core/SceneIndex.h"

namespace engine {
class World;
}

namespace game {

// Build index 2: the street, the player, the two spawners, the director and the
// controller.
struct PlayScene {
  static constexpr int kBuildIndex = sceneIndex::play;
  struct Statics {
    // The level number the scene shows ("LEVEL n"), 0 in timer mode.
    int shownLevel = 0;
  };
  static Statics statics;
  static void build(engine::World& world);
};

inline PlayScene::Statics PlayScene::statics;

}  // namespace game
