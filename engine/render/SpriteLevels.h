#pragma once

#include "engine/math/Vector2.h"

#include <compare>

namespace engine {

// The sizes a sprite is rasterised at, as scales in pixels per SVG unit on a grid of
// 128ths of an octave (steps of about 0.54 %), one per axis (a sprite may be stretched):
// a settled sprite is then drawn at most a hair under the size it was made at, which a
// processor's frame copies and blends as whole rows of texels. A sprite whose drawn size
// keeps changing is made at half-octave steps, the nearest to the size drawn, and the GPU
// scales the texture the rest of the way; one that has settled is made at the step just
// above its size, so what stays on screen is sharp and no larger than needed.
struct SpriteLevels {
  static constexpr int kStepsPerOctave = 128;
  static constexpr int kLadderSteps = kStepsPerOctave / 2;
  // A level's side is never larger than this (a sprite drawn larger is scaled up).
  static constexpr int kMaxLevelSidePx = 1 << 15;
  // Steps are kept within this of 0 (scales from 2^-16 to 2^16).
  static constexpr int kStepLimit = 2047;

  struct Step {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Step&) const = default;
    constexpr auto operator<=>(const Step&) const = default;
  };

  static float scaleOf(int step);
  // The smallest step whose scale is at least `scale` (> 0).
  static int stepAtOrAbove(float scale);
  // The half-octave step nearest to `scale` in log terms.
  static int nearestLadderStep(float scale);
  // The level's size in pixels: the source size at that scale, rounded, at least 1.
  static Vector2i sizeAt(Vector2 sourceSize, Step step);
  // The largest step at which `sourceLength` SVG units fit within `sidePx` pixels.
  static int largestStepWithin(float sourceLength, int sidePx);
};

}  // namespace engine
