/*
 * Each frame turns a screen point into a world x for its object, so a resized window or a moved
 * panel is followed at once.
 */
#include "game/presentation/FighterSpot.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FighterSpot::update() {
  if (!camera || !panels) return;
  const engine::Vector2i screen = world().platform().screenSize();
  const engine::ScreenRect area = panels->screenRect();
  // With the panels' left edge at 1200 the point is at x 600; only spot.x is used, so height and
  // depth stay.
  const engine::Vector2 spot =
      camera->screenToWorld({area.min.x / 2, static_cast<float>(screen.y) / 2}, screen);
  const engine::Vector3 at = transform().position();
  transform().setPosition({spot.x, at.y, at.z});
}

}  // namespace game
