/*
 * Works out each frame how tall the rect is in canvas units and scales it down to fit its content,
 * never up.
 */
#include "game/presentation/FitToHeight.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

float FitToHeight::scaleFor(float rectHeight) const {
  if (contentHeight <= 0 || rectHeight <= 0) return 1;
  return std::clamp(rectHeight / contentHeight, 0.1f, 1.0f);
}

void FitToHeight::fit() {
  auto* rect = gameObject().getComponent<engine::RectTransform>();
  if (!scaler || !rect) return;
  const engine::Vector2i screen = world().platform().screenSize();
  const float factor = scaler->scaleFactor(screen);
  if (factor <= 0) return;
  const float canvasHeight = static_cast<float>(screen.y) / factor;
  // With 1080 pixels at factor 1.5 the canvas is 720 high; anchors 0 to 1 and a sizeDelta.y of
  // -120 leave 600, so 800 of content is scaled by 0.75.
  const float height = canvasHeight * (rect->anchorMax.y - rect->anchorMin.y) + rect->sizeDelta.y;
  const float s = scaleFor(height);
  transform().setLocalScale({s, s, 1});
}

}  // namespace game
