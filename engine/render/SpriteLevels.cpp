/*
 * Converts between drawing scales and whole-numbered steps on a logarithmic scale, where
 * kStepsPerOctave steps double the size, and turns steps into pixel sizes. Scales and lengths
 * passed in must be above zero, as their logarithm is taken.
 */
#include "engine/render/SpriteLevels.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The cap is applied while still a float, so a huge product cannot overflow the int; a tiny one
// still gets 1 pixel.
int side(float source, int step) {
  const float px = std::min(source * SpriteLevels::scaleOf(step),
                            static_cast<float>(SpriteLevels::kMaxLevelSidePx));
  return std::max(1, static_cast<int>(std::lround(px)));
}

}  // namespace

float SpriteLevels::scaleOf(int step) {
  return std::exp2(static_cast<float>(step) / static_cast<float>(kStepsPerOctave));
}

int SpriteLevels::stepAtOrAbove(float scale) {
  // The small slack keeps a scale that is a step exactly on that step despite rounding.
  const float steps = std::log2(scale) * static_cast<float>(kStepsPerOctave);
  return std::clamp(static_cast<int>(std::ceil(steps - 1e-3f)), -kStepLimit, kStepLimit);
}

int SpriteLevels::nearestLadderStep(float scale) {
  // Rounding happens on the logarithm, so the border between two rungs is their geometric mean,
  // not the halfway scale.
  const float ladders =
      std::log2(scale) * static_cast<float>(kStepsPerOctave) / static_cast<float>(kLadderSteps);
  return std::clamp(static_cast<int>(std::lround(ladders)) * kLadderSteps, -kStepLimit, kStepLimit);
}

Vector2i SpriteLevels::sizeAt(Vector2 sourceSize, Step step) {
  return {side(sourceSize.x, step.x), side(sourceSize.y, step.y)};
}

int SpriteLevels::largestStepWithin(float sourceLength, int sidePx) {
  int step =
      std::clamp(static_cast<int>(std::floor(std::log2(static_cast<float>(sidePx) / sourceLength) *
                                             static_cast<float>(kStepsPerOctave))),
                 -kStepLimit, kStepLimit);
  // Rounding to whole pixels may still tip the side over.
  while (step > -kStepLimit && side(sourceLength, step) > sidePx) --step;
  // At -kStepLimit the loop stops even if the side is still larger than `sidePx`.
  return step;
}

}  // namespace engine
