/*
 * Picks the opening camera size and the canvas fit from one wide-screen test, once on awake;
 * nothing here redoes it after a resize.
 */
#include "game/presentation/ScreenSetup.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "game/presentation/ScreenShape.h"

namespace game {

void CameraSetting::awake() {
  const bool wide = isWideScreen(world().platform().screenSize());
  if (cam) cam->orthographicSize = wide ? kWideStreetCameraSize : kStreetCameraSize;
}

void CanvasSetting::awake() {
  // Replaces a canvas set beforehand: the scaler must sit on this same object.
  canvas = gameObject().getComponent<engine::CanvasScaler>();
  const bool wide = isWideScreen(world().platform().screenSize());
  if (canvas) canvas->matchWidthOrHeight = wide ? 1.0f : 0.0f;
}

}  // namespace game
