#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {

// The fifteen backdrops (parallax layers, mist and ground pieces each), from
// assets/Scenery/backdrops.json; one is shown per scene load. `groundY` is the street line.
void buildStreetScenery(engine::World& world, float groundY);

}  // namespace game
