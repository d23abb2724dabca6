#pragma once

namespace engine {
class World;
}

namespace game {

// Build index 0: the title card, then the main menu.
struct SplashScene {
  static constexpr int kBuildIndex = 0;
  static void build(engine::World& world);
};

}  // namespace game
