/*
 * Places the object sideways from the camera's half width, again only when the screen size differs
 * from the last one placed for.
 */
#include "game/presentation/ScreenEdgeAnchor.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void ScreenEdgeAnchor::awake() { place(); }

void ScreenEdgeAnchor::update() {
  if (world().platform().screenSize() != placedFor_) place();
}

void ScreenEdgeAnchor::place() {
  // Leaving before placedFor_ is stored makes update try again each frame until a view is set.
  if (!view) return;
  placedFor_ = world().platform().screenSize();
  const float halfWidth = view->halfExtents(placedFor_).x;
  // With a half width of 10 and an inset of 2, edge 1 gives the camera's x + 8 and edge -1 gives x
  // - 8.
  const float x = view->transform().position().x + static_cast<float>(edge) * (halfWidth - inset);
  engine::Transform& t = transform();
  const engine::Vector3 p = t.position();
  t.setPosition({x, p.y, p.z});
}

}  // namespace game
