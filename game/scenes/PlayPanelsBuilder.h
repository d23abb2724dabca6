#pragma once

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class MenuAndGameStateManager;
class PlayWiring;

// The play interface on the canvas: the kill counter, the first play's tap hints, and the
// pause, game-over and level-win panels, each hiding the hints while it is up.
class PlayPanelsBuilder {
 public:
  PlayPanelsBuilder(engine::World& world, MenuAndGameStateManager& manager, PlayWiring& wiring)
      : world_(world), manager_(manager), wiring_(wiring) {}

  void killCounter(engine::GameObject& canvas);
  void tapHints(engine::GameObject& canvas);
  engine::GameObject& pausePanel(engine::GameObject& canvas);
  void gameOverPanel(engine::GameObject& canvas);
  void levelWinPanel(engine::GameObject& canvas);

 private:
  engine::GameObject& tapHint(engine::GameObject& canvas, const std::string& name, float x,
                              const std::string& art);
  void gameOverScores(engine::GameObject& card);
  void gameOverButtons(engine::GameObject& card);

  engine::World& world_;
  MenuAndGameStateManager& manager_;
  PlayWiring& wiring_;
};

}  // namespace game
