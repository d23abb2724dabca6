/*
 * Lists what a finger can press at this moment, interface buttons first, then world buttons. The
 * interface system hands over its own rects, while a world button's collider box is projected
 * through the camera picked for its layer. The list is built afresh on each call, so it goes stale
 * once anything moves.
 */
#include "game/presentation/TouchTargets.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/Command.h"
#include "game/presentation/Button.h"

#include <algorithm>

namespace game {
namespace {

bool pressesSomething(int id) {
  return id != command::doNothing && id != command::strikeLeft && id != command::strikeRight;
}

// The camera a tap at a world object meets first: the highest depth that draws its layer.
const engine::Camera* cameraFor(engine::World& world, const engine::GameObject& object) {
  const engine::Camera* best = nullptr;
  for (const engine::Camera* c : world.findObjectsOfType<engine::Camera>()) {
    if (!c->isActiveAndEnabled() || (c->cullingMask & (1u << object.layer())) == 0) continue;
    // Strictly deeper wins, so of two cameras at equal depth the first one found stays.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

}  // namespace

std::vector<TouchTarget> touchTargets(engine::World& world) {
  const engine::Vector2i screen = world.platform().screenSize();
  std::vector<TouchTarget> out;
  auto& ui = world.system<engine::UiSystem>();
  for (const engine::UiSystem::TouchTarget& t : ui.touchTargets(screen)) {
    out.push_back({t.button->gameObject().name(), t.rect});
  }
  const auto& physics = world.system<engine::PhysicsWorld>();
  for (const Button* button : world.findObjectsOfType<Button>()) {
    if (!button->isActiveAndEnabled() || !pressesSomething(button->id)) continue;
    const auto* collider = button->gameObject().getComponent<engine::BoxCollider>();
    const engine::Camera* camera = cameraFor(world, button->gameObject());
    if (!collider || !collider->participates() || !camera) continue;
    const engine::BoxCollider::Bounds box = collider->worldBounds();
    // Only what a tap at its middle would reach: nothing in the interface or the world
    // lies over it there.
    const engine::Vector2 a = camera->worldToScreen(box.min, screen);
    const engine::Vector2 b = camera->worldToScreen(box.max, screen);
    // A world minimum need not be a screen minimum, so each axis is sorted again: corners (10,
    // 300) and (50, 200) give (10, 200) to (50, 300).
    const engine::ScreenRect rect{{std::min(a.x, b.x), std::min(a.y, b.y)},
                                  {std::max(a.x, b.x), std::max(a.y, b.y)}};
    // A button covered at its middle is dropped whole, even if its edges still show.
    if (physics.topmostAt(box.center(), camera->cullingMask) != collider) continue;
    if (ui.takesTapAt(rect.center())) continue;
    out.push_back({button->gameObject().name(), rect});
  }
  return out;
}

}  // namespace game
