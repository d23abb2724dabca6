#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace engine {

class GameObject;
class World;

// A new interface object under `parent` whose rect has both anchors at `anchor` of the
// parent, its `pivot` at `position` from there, and `size` in canvas units: how a scene's
// interface is built piece by piece.
GameObject& uiRect(World& world, const std::string& name, GameObject& parent, Vector2 anchor,
                   Vector2 pivot, Vector2 position, Vector2 size);

}  // namespace engine
