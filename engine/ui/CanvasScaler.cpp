/*
 * Computes the pixels per canvas unit by blending the width and height ratios in log space.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFactor(Vector2i screenSize) const {
  return scaleFactorFor(referenceResolution, matchWidthOrHeight, screenSize);
}

float CanvasScaler::scaleFactorFor(Vector2 reference, float matchWidthOrHeight,
                                   Vector2i screenSize) {
  // The logarithms and divisions need positive sizes.
  if (screenSize.x <= 0 || screenSize.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const double weight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending the logarithms keeps a 2x wider and a 2x taller screen symmetric.
  const double logWidth = std::log(screenSize.x / static_cast<double>(reference.x));
  const double logHeight = std::log(screenSize.y / static_cast<double>(reference.y));
  // For an 800 by 600 reference on a 1600 by 600 screen, weight 0.5 gives about 1.41.
  return static_cast<float>(std::exp(logWidth + (logHeight - logWidth) * weight));
}

}  // namespace engine
