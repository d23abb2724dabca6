/*
 * Cuts a textured quad down to a rectangle by trimming it against the four sides in turn, each cut
 * working on what the last one left. A new corner takes position and uv from the same fraction of
 * its edge, so the picture does not shift.
 */
#include "engine/render/QuadClip.h"

namespace engine {
namespace {

// Keeps the side of the line where `inside` holds (Sutherland-Hodgman, one edge).
template <class Inside, class Cross>
void clipEdge(ClippedPolygon& polygon, Inside inside, Cross crossing) {
  // Built apart from `polygon`, whose old corners are still read as edge ends until the loop is
  // over.
  ClippedPolygon out;
  for (int i = 0; i < polygon.count; ++i) {
    const TexturedPoint& a = polygon.points[static_cast<std::size_t>(i)];
    const TexturedPoint& b = polygon.points[static_cast<std::size_t>((i + 1) % polygon.count)];
    const bool aIn = inside(a.position);
    const bool bIn = inside(b.position);
    if (aIn) out.points[static_cast<std::size_t>(out.count++)] = a;
    if (aIn != bIn) {
      // The ends lie on opposite sides, so the divisor in `crossing` is not zero. With min.x = 0,
      // an edge from x = -2 to 6 gives t = 2 / 8 = 0.25.
      const float t = crossing(a.position, b.position);
      out.points[static_cast<std::size_t>(out.count++)] = {
          a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
    }
  }
  polygon = out;
}

}  // namespace

ClippedPolygon clipToRect(const std::array<TexturedPoint, 4>& quad, Vector2 min, Vector2 max) {
  ClippedPolygon polygon;
  for (const TexturedPoint& p : quad) polygon.points[static_cast<std::size_t>(polygon.count++)] = p;
  // Each cut adds at most one corner: four cuts of a quad leave at most eight.
  clipEdge(
      polygon, [&](Vector2 p) { return p.x >= min.x; },
      [&](Vector2 a, Vector2 b) { return (min.x - a.x) / (b.x - a.x); });
  clipEdge(
      polygon, [&](Vector2 p) { return p.x <= max.x; },
      [&](Vector2 a, Vector2 b) { return (max.x - a.x) / (b.x - a.x); });
  clipEdge(
      polygon, [&](Vector2 p) { return p.y >= min.y; },
      [&](Vector2 a, Vector2 b) { return (min.y - a.y) / (b.y - a.y); });
  clipEdge(
      polygon, [&](Vector2 p) { return p.y <= max.y; },
      [&](Vector2 a, Vector2 b) { return (max.y - a.y) / (b.y - a.y); });
  return polygon;
}

Vector2 pointAt(const std::array<Vector2, 4>& corners, Vector2 uv) {
  // Two edges from the top-left span the parallelogram, so corners[2] is not read.
  return corners[0] + (corners[1] - corners[0]) * uv.x + (corners[3] - corners[0]) * uv.y;
}

}  // namespace engine
