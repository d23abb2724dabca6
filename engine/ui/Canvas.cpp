/*
 * Derives the canvas's size in units from the screen's pixels and an optional scaler.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

float Canvas::scaleFactor(Vector2i screenSize) const {
  const CanvasScaler* scaler = gameObject().getComponent<CanvasScaler>();
  // A disabled scaler counts as none.
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->scaleFactor(screenSize);
}

Vector2 Canvas::size(Vector2i screenSize) const {
  const float scale = scaleFactor(screenSize);
  // 1600 pixels at scale 2 make 800 units.
  return {static_cast<float>(screenSize.x) / scale, static_cast<float>(screenSize.y) / scale};
}

}  // namespace engine
