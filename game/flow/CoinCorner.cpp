/*
 * Puts the coin indicator at a pixel position by converting it to world space through the object
 * named "UI Camera". Each placement remembers the screen size, and follow() compares against it,
 * so it can be called every frame.
 */
#include "game/flow/CoinCorner.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void CoinCorner::place(engine::World& world, engine::GameObject* coin) {
  // Recorded before the early returns: with no coin or camera, follow() does not try again until
  // the size changes.
  placedFor_ = world.platform().screenSize();
  if (!coin) return;
  engine::GameObject* uiCameraObject = world.find("UI Camera");
  engine::Camera* uiCamera =
      uiCameraObject ? uiCameraObject->getComponent<engine::Camera>() : nullptr;
  if (!uiCamera) return;
  const engine::Vector2i screen = world.platform().screenSize();
  // Whole-number division: a width of 1504 gives 2 and a margin of 80 pixels, while 1503 still
  // gives 1 and 40.
  const int k = screen.x / 752;
  // Screen y grows downwards: 40k pixels above the bottom edge.
  const engine::Vector2 px{static_cast<float>(screen.x - 40 * k),
                           static_cast<float>(screen.y - 40 * k)};
  const engine::Vector2 p = uiCamera->screenToWorld(px, screen);
  engine::Transform& t = coin->transform();
  t.setPosition({p.x, p.y, t.position().z});
}

void CoinCorner::follow(engine::World& world, engine::GameObject* coin) {
  if (world.platform().screenSize() != placedFor_) place(world, coin);
}

}  // namespace game
