/*
 * Picks the camera to view a world through and converts points between screen pixels and world
 * units. Both conversions scale by halfExtents() around the object's position, so they mirror each
 * other.
 */
#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main(World& world) {
  // A tagged object whose camera is absent or disabled does not end the search; the loop below
  // still runs.
  if (GameObject* tagged = world.findWithTag("MainCamera")) {
    if (auto* camera = tagged->getComponent<Camera>(); camera && camera->enabled()) return camera;
  }
  for (Camera* camera : world.findObjectsOfType<Camera>()) {
    if (camera->enabled()) return camera;
  }
  return nullptr;
}

Vector2 Camera::halfExtents(Vector2i screen) const {
  // 1920 by 1080 at size 5 gives half-extents of about 8.89 and 5; a screen without height counts
  // as square.
  const float aspect =
      screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1;
  return {orthographicSize * aspect, orthographicSize};
}

Vector2 Camera::screenToWorld(Vector2 px, Vector2i screen) const {
  const Vector2 half = halfExtents(screen);
  const Vector3 center = transform().position();
  const float u = screen.x > 0 ? px.x / static_cast<float>(screen.x) : 0.5f;
  const float v = screen.y > 0 ? px.y / static_cast<float>(screen.y) : 0.5f;
  // Screen y grows downwards, world y upwards.
  return {center.x + (u * 2 - 1) * half.x, center.y + (1 - v * 2) * half.y};
}

Vector2 Camera::worldToScreen(Vector2 world, Vector2i screen) const {
  const Vector2 half = halfExtents(screen);
  const Vector3 center = transform().position();
  // Without an extent to divide by, the point lands mid-screen.
  const float u = half.x != 0 ? ((world.x - center.x) / half.x + 1) * 0.5f : 0.5f;
  const float v = half.y != 0 ? (1 - (world.y - center.y) / half.y) * 0.5f : 0.5f;
  return {u * static_cast<float>(screen.x), v * static_cast<float>(screen.y)};
}

}  // namespace engine
