/*
 * Creates the menu's canvas and, under it, the right-hand area for the pages, which relies on the
 * canvas's scaler.
 */
#include "game/scenes/MenuLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/FitToHeight.h"
#include "game/presentation/ScreenSetup.h"

namespace game::menuLayout {

engine::GameObject& buildCanvas(engine::World& world) {
  engine::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  canvas.addComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
  canvas.addComponent<CanvasSetting>();
  return canvas;
}

engine::GameObject& buildPanelArea(engine::World& world, engine::GameObject& canvas) {
  engine::GameObject& area =
      engine::uiRect(world, "PanelArea", canvas, {1, 0.5f}, {1, 1}, {-16, kAreaTop}, kAreaSize);
  auto& areaRect = *area.getComponent<engine::RectTransform>();
  // Anchored from bottom to top, the area's height of -120 means 120 less than the canvas: 600 on
  // 720.
  areaRect.anchorMin = {1, 0};
  areaRect.anchorMax = {1, 1};
  auto& fit = area.addComponent<FitToHeight>();
  fit.scaler = *canvas.getComponent<engine::CanvasScaler>();
  // 90 + 510 = 600, the full depth of tabs and page, which just fills the area on a 720-high
  // canvas.
  fit.contentHeight = -kPanelTop + kPanelSize.y;
  return area;
}

}  // namespace game::menuLayout
