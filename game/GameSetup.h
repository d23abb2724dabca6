#pragma once

namespace engine {
class World;
}

namespace game {

// Registers the game's scenes (by build index), templates and summary keys.
void registerGame(engine::World& world);

}  // namespace game
