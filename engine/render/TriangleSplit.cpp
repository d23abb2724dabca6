/*
 * Cuts a convex polygon into a fan and halves each triangle recursively until it is within the
 * area limit or the depth cap is reached. Results are appended to out in threes, after whatever it
 * already holds, and each half keeps its parent's winding.
 */
#include "engine/render/TriangleSplit.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// Halvings of one triangle: enough for a 4096-pixel screen under a 4096-texel texture.
constexpr int kMaxDepth = 24;

// The absolute value makes winding irrelevant: legs of 10 and 20 px at a right angle give 200
// either way.
float doubledArea(const TexturedPoint& a, const TexturedPoint& b, const TexturedPoint& c) {
  const Vector2 ab = b.position - a.position;
  const Vector2 ac = c.position - a.position;
  return std::abs(ab.x * ac.y - ab.y * ac.x);
}

float squaredLength(Vector2 v) { return v.x * v.x + v.y * v.y; }

TexturedPoint midpoint(const TexturedPoint& a, const TexturedPoint& b) {
  return {(a.position + b.position) * 0.5f, (a.uv + b.uv) * 0.5f};
}

void split(const TexturedPoint& a, const TexturedPoint& b, const TexturedPoint& c, float limit,
           int depth, std::vector<TexturedPoint>& out) {
  // Each cut halves the area, so 1000 against a limit of 300 goes to 500, then 250, giving four
  // triangles. The negated test ends the recursion on a NaN area, and the depth cap ends it for a
  // limit of zero.
  if (depth >= kMaxDepth || !(doubledArea(a, b, c) > limit)) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  // Across the longest edge, so the halves stay well shaped.
  const float ab = squaredLength(b.position - a.position);
  const float bc = squaredLength(c.position - b.position);
  const float ca = squaredLength(a.position - c.position);
  // On a tie the earlier edge wins, in the order ab, bc, ca.
  if (ab >= bc && ab >= ca) {
    const TexturedPoint m = midpoint(a, b);
    split(a, m, c, limit, depth + 1, out);
    split(m, b, c, limit, depth + 1, out);
  } else if (bc >= ca) {
    const TexturedPoint m = midpoint(b, c);
    split(a, b, m, limit, depth + 1, out);
    split(a, m, c, limit, depth + 1, out);
  } else {
    const TexturedPoint m = midpoint(c, a);
    split(a, b, m, limit, depth + 1, out);
    split(m, b, c, limit, depth + 1, out);
  }
}

}  // namespace

void splitTriangles(std::span<const TexturedPoint> polygon, float maxDoubledAreaPx2,
                    std::vector<TexturedPoint>& out) {
  // Four corners give (0, 1, 2) and (0, 2, 3). Adding to i, not subtracting from the unsigned
  // size, makes an empty polygon give nothing.
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    split(polygon[0], polygon[i], polygon[i + 1], maxDoubledAreaPx2, 0, out);
  }
}

}  // namespace engine
