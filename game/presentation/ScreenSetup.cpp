#include "game/presentation/ScreenSetup.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "game/presentation/ScreenShape.h"

namespace game {

void CameraSetting::awake() { place(); }

void CameraSetting::update() {
  // A window made fullscreen or a phone turned before the run widens the camera: the
  // opening view is judged again. Once the camera moved on from it, the run owns it.
  if (world().platform().screenSize() == placedFor_) return;
  if (cam && cam->orthographicSize != placedSize_) return;
  place();
}

void CameraSetting::place() {
  placedFor_ = world().platform().screenSize();
  placedSize_ = isWideScreen(placedFor_) ? kWideStreetCameraSize : kStreetCameraSize;
  if (cam) cam->orthographicSize = placedSize_;
}

void CanvasSetting::awake() {
  canvas = gameObject().getComponent<engine::CanvasScaler>();
  fit();
}

// The screen's shape may change at any time (a phone turned, a window resized): the
// interface is fitted again before the frame draws it, and takes taps as drawn.
void CanvasSetting::update() {
  if (world().platform().screenSize() != fittedFor_) fit();
}

void CanvasSetting::fit() {
  fittedFor_ = world().platform().screenSize();
  if (canvas) canvas->matchWidthOrHeight = isWideScreen(fittedFor_) ? 1.0f : 0.0f;
}

}  // namespace game
