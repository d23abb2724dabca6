#pragma once

namespace engine {
class World;
}

namespace game {

// Registers the templates the game loads by path: "Prefabs/Character1" and
// "Prefabs/Character-1" (the two sides' enemies), "Prefabs/hitText" and the three
// indicator templates "Prefabs/down", "Prefabs/both", "Prefabs/up".
void registerTemplates(engine::World& world);

}  // namespace game
