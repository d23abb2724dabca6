// Triangles cut small enough for the software renderer, drawing what the polygon drew.
#include "engine/render/TriangleSplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::TexturedPoint;
using engine::Vector2;

// The cross product of two edges is twice the triangle's area, and abs drops the sign that depends
// on winding. The split limit is compared with this doubled value, so no halving is needed.
float doubledArea(Vector2 a, Vector2 b, Vector2 c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

TEST(TriangleSplitTest, PiecesStayWithinTheLimitCoverThePolygonAndKeepItsMapping) {
  // A turned quad mapped affinely: uv = M * position + t.
  const auto uvAt = [](Vector2 p) {
    // An affine map is fixed by a triangle's three corners, so points added by a split must land
    // on the same formula.
    return Vector2{0.0002f * p.x + 0.0001f * p.y + 0.1f, -0.0001f * p.x + 0.0003f * p.y + 0.2f};
  };
  const Vector2 corners[] = {{-50, 300}, {3900, -200}, {4400, 3800}, {300, 4300}};
  std::vector<TexturedPoint> polygon;
  for (Vector2 c : corners) polygon.push_back({c, uvAt(c)});
  // The fan from corner 0 gives 16,050,000 + 16,575,000 = 32,625,000. With that sum as the limit
  // neither triangle exceeds it, so the output stays at six points.
  const float whole = doubledArea(corners[0], corners[1], corners[2]) +
                      doubledArea(corners[0], corners[2], corners[3]);

  struct Case {
    float limit;
    bool splits;
  } cases[] = {{whole, false}, {whole / 7, true}, {1e5f, true}};
  for (const Case& c : cases) {
    std::vector<TexturedPoint> out;
    engine::splitTriangles(polygon, c.limit, out);
    ASSERT_EQ(out.size() % 3, 0u);
    EXPECT_EQ(out.size() > 6, c.splits) << c.limit;
    float covered = 0;
    for (std::size_t i = 0; i < out.size(); i += 3) {
      const float area = doubledArea(out[i].position, out[i + 1].position, out[i + 2].position);
      EXPECT_LE(area, c.limit) << c.limit;
      covered += area;
      for (std::size_t k = i; k < i + 3; ++k) {
        const Vector2 expected = uvAt(out[k].position);
        EXPECT_NEAR(out[k].uv.x, expected.x, 1e-4f);
        EXPECT_NEAR(out[k].uv.y, expected.y, 1e-4f);
      }
    }
    // The summed area shows gaps or overlaps that the limit check on single pieces would pass.
    EXPECT_NEAR(covered, whole, whole * 1e-4f) << c.limit;
  }
}

TEST(TriangleSplitTest, TooFewCornersGiveNothingAndAFlatTriangleStaysOne) {
  std::vector<TexturedPoint> out;
  const std::vector<TexturedPoint> two{{{0, 0}, {0, 0}}, {{10, 0}, {1, 0}}};
  engine::splitTriangles(two, 1, out);
  EXPECT_TRUE(out.empty());
  // All three corners lie on y = 0, so the doubled area is 0 and stays under the limit of 1
  // despite edges thousands of units long.
  const std::vector<TexturedPoint> flat{
      {{0, 0}, {0, 0}}, {{5000, 0}, {1, 0}}, {{10000, 0}, {1, 1}}};
  engine::splitTriangles(flat, 1, out);
  EXPECT_EQ(out.size(), 3u);
}

}  // namespace
