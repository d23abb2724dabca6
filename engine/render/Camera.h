#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class World;

// Orthographic camera looking down -z at the x-y plane from its object's position.
// `orthographicSize` is the half-height of the view in world units.
class Camera final : public Behaviour<Camera> {
 public:
  float orthographicSize = 5;
  // Cameras draw in increasing depth; the interface camera sits on top.
  float depth = 0;
  Color background{0, 0, 0, 1};
  bool clearBackground = true;
  // Bit n set: objects on layer n are drawn by this camera.
  std::uint32_t cullingMask = 0xffffffffu;

  // The camera tagged "MainCamera", else the first active camera.
  static Camera* main(World& world);

  Vector2 screenToWorld(Vector2 screenPx, Vector2i screenSize) const;
  Vector2 worldToScreen(Vector2 world, Vector2i screenSize) const;
  // Half-extents of the view in world units for a screen of this size.
  Vector2 halfExtents(Vector2i screenSize) const;
};

}  // namespace engine
