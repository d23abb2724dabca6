/*
 * Both queries work out the placement anew from the current screen size, so a stored result can go
 * stale.
 */
#include "engine/ui/RectTransform.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

ScreenRect RectTransform::screenRect() const {
  const auto placement = UiPlacement::of(gameObject(), world().platform().screenSize());
  return placement ? placement->screenBounds() : ScreenRect{};
}

// Keeps the shape of a turned object, which screenRect() reduces to upright bounds.
std::array<Vector2, 4> RectTransform::screenCorners() const {
  const auto placement = UiPlacement::of(gameObject(), world().platform().screenSize());
  return placement ? placement->screenCorners() : std::array<Vector2, 4>{};
}

}  // namespace engine
