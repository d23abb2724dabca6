#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class MenuAndGameStateManager;

// The play scene's interface: the "UI Camera" with the tap areas, texts, coin indicator,
// toggles and shop in the world, and the canvas with the kill counter, tap hints and the
// pause, game-over and level-win panels. Wires them into the controller.
void buildPlayInterface(engine::World& world, MenuAndGameStateManager& manager,
                        engine::GameObject& mainCamera);

}  // namespace game
