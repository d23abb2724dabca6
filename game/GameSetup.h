#pragma once

namespace engine {
class World;
}

namespace game {

// Registers the game's scenes (by build index), templates and summary keys.
void registerGame(engine::World& world);

// The play scene plays itself (the --autoplay option).
void setAutoplay(bool enabled);

// Puts every game-wide static back to its process-start value.
void resetGameStatics();

}  // namespace game
