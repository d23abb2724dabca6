#pragma once

#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class InputHints;
class MenuAndGameStateManager;

// What the play interface's buttons do, and which panels hide the tap hints: the canvas
// buttons reach the controller only while it lives, or send it a command.
class PlayWiring {
 public:
  PlayWiring(engine::World& world, MenuAndGameStateManager& manager);

  // Calls a handler of the controller while it lives.
  std::function<void()> on(void (MenuAndGameStateManager::*handler)()) const;
  std::function<void()> send(int command) const;

  // The pause button pauses and shows the panel; its resume button does the opposite.
  std::function<void()> pause(engine::GameObject& panel) const;
  std::function<void()> resume(engine::GameObject& panel) const;

  // Every panel and popup hides the tap hints while it is up; those made before the hints
  // are handed to them when they come.
  void hideHintsUnder(engine::GameObject& panel);
  void useHints(InputHints& hints);

  // The keyboard's strikes and leaving the game both go through the pause panel.
  void pauseFromOutside(engine::GameObject& pausePanel) const;

 private:
  engine::World& world_;
  MenuAndGameStateManager& manager_;
  engine::Ref<MenuAndGameStateManager> self_;
  engine::Ref<InputHints> hints_;
  std::vector<engine::Ref<engine::GameObject>> waiting_;
};

}  // namespace game
