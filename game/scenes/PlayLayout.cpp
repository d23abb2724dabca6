/*
 * Puts the interface in front of the street with a second camera that draws a single layer, hangs
 * world-space pieces off a screen edge, and sets up the scaling canvas.
 */
#include "game/scenes/PlayLayout.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/presentation/ScreenEdgeAnchor.h"
#include "game/presentation/ScreenSetup.h"

namespace game::playLayout {

void keepFromEdge(engine::GameObject& o, engine::Camera& view, EdgeSpot spot) {
  auto& anchor = o.addComponent<ScreenEdgeAnchor>();
  anchor.view = view;
  anchor.edge = spot.edge;
  anchor.inset = spot.inset;
}

engine::Camera& buildUiCamera(engine::World& world, engine::GameObject& mainCamera) {
  // Clears only bit 5 (value 32) and keeps the other layers; with that bit set, the street camera
  // could draw the interface as well.
  if (auto* camera = mainCamera.getComponent<engine::Camera>())
    camera->cullingMask &= ~(1u << kUiLayer);
  engine::GameObject& o = world.createObject("UI Camera");
  o.transform().setPosition(kUiCameraAt);
  auto& camera = o.addComponent<engine::Camera>();
  camera.orthographicSize = kUiCameraSize;
  camera.depth = 1;
  // Clearing here would wipe the street already drawn underneath.
  camera.clearBackground = false;
  camera.cullingMask = 1u << kUiLayer;
  return camera;
}

engine::GameObject& buildCanvas(engine::World& world) {
  engine::GameObject& o = world.createObject("Canvas");
  o.addComponent<engine::Canvas>();
  auto& scaler = o.addComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1280, 720};
  o.addComponent<CanvasSetting>();
  return o;
}

}  // namespace game::playLayout
