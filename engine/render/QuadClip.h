#pragma once

#include "engine/math/Vector2.h"

#include <array>

namespace engine {

// A corner of a drawn polygon: where it is on screen and which point of the picture
// (or texture) it shows.
struct TexturedPoint {
  Vector2 position;
  Vector2 uv;
};

// A convex polygon of at most eight corners: a quad cut by a rectangle.
struct ClippedPolygon {
  std::array<TexturedPoint, 8> points{};
  int count = 0;
  bool empty() const { return count < 3; }
};

// The part of a convex quad (corners in order) inside the rectangle from `min` to `max`,
// its uvs interpolated along the cut edges, so it draws exactly what the quad drew there.
// Renderers are handed only what lies on the screen, so no GPU rasterises a triangle
// reaching far off its target.
ClippedPolygon clipToRect(const std::array<TexturedPoint, 4>& quad, Vector2 min, Vector2 max);

// Corners of the parallelogram through `corners` (top-left, top-right, bottom-right,
// bottom-left of the picture) at picture point `uv` (0 to 1, y down).
Vector2 pointAt(const std::array<Vector2, 4>& corners, Vector2 uv);

}  // namespace engine
