#pragma once

namespace engine {
class World;
}

namespace game {

// Build index 1: the main menu, with the fighter on a stage beside its panels.
struct MenuScene {
  static constexpr int kBuildIndex = 1;
  static constexpr int kLevelCount = 50;
  static constexpr const char* kMusic = "Music/Menu";
  static void build(engine::World& world);
};

}  // namespace game
