#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Root of an interface tree, drawn over the world in screen space. Its rect is the whole
// screen measured in canvas units (pixels divided by the scale factor of a CanvasScaler
// on the same object, 1 without one). A canvas inside another canvas's tree is laid out
// as a plain rect of that tree.
class Canvas final : public Behaviour<Canvas> {
 public:
  // Canvases draw in increasing order; equal orders in creation order.
  int sortingOrder = 0;

  float scaleFactor(Vector2i screenSize) const;
  // The canvas rect in canvas units.
  Vector2 size(Vector2i screenSize) const;
};

}  // namespace engine
