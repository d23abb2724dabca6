#pragma once

namespace engine {
class World;
}

namespace game {

// The analytics reporter's object. Every scene makes one, first of all its objects: the
// first made lives on, so events of a scene's first hooks are sent whichever scene the
// game started in, and each later copy removes itself.
void buildAnalyticsReporter(engine::World& world);

// The objects the adverts of a scene need: the ad identifiers (a later copy removes
// itself), the main network's wrapper and the toast.
void buildAdServices(engine::World& world);

}  // namespace game
