#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {

class MenuAndGameStateManager;

// The ends of a run and the panels they raise: the game-over panel with the run's score
// and best, the level-win panel and its reward; and whether a panel (or the pause) is up.
class RunEndPanels {
 public:
  static void gameOver(engine::World& world);
  static void levelWon(engine::World& world);
  static bool panelUp(engine::World& world);
  static bool levelWinUp();

 private:
  // The game-over panel's timer-mode face: the best, its mark and its bonus.
  static void showTimerModeEnd(engine::World& world, MenuAndGameStateManager& manager);
};

}  // namespace game
