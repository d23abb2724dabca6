#pragma once

namespace engine {
class World;
}

namespace game {

// Connects the hooks through which the lower layers of the game tell the higher ones what
// happened (combat, waves, services and the flow) to their listeners, for `world`.
void connectLayerHooks(engine::World& world);

}  // namespace game
