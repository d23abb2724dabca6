#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Scales a canvas with the screen: the interface is authored for `referenceResolution`
// and grows or shrinks so that it keeps fitting the screen's width (weight 0), its
// height (weight 1), or a blend of the two in log space.
class CanvasScaler final : public Behaviour<CanvasScaler> {
 public:
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;  // 0 fits width, 1 fits height

  // Screen pixels per canvas unit.
  float scaleFactor(Vector2i screenSize) const;
  static float scaleFactorFor(Vector2 reference, float matchWidthOrHeight, Vector2i screenSize);
};

}  // namespace engine
