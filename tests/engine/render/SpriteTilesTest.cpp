// The sizes sprites are rasterised at, how a level is cut into tiles, and how a quad is
// cut down to the screen.
#include "engine/render/QuadClip.h"
#include "engine/render/SpriteLevels.h"
#include "engine/render/TileGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::SpriteLevels;
using engine::TileGrid;
using engine::Vector2;
using engine::Vector2i;

TEST(SpriteLevelsTest, AStepIsTheSmallestScaleAtOrAboveTheOneAsked) {
  struct Case {
    float scale;
    int step;
  } cases[] = {{1, 0}, {2, 128}, {0.5f, -128}, {1.004f, 1}, {1.0054f, 1}, {1.006f, 2}, {0.996f, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SpriteLevels::stepAtOrAbove(c.scale), c.step) << c.scale;
    EXPECT_GE(SpriteLevels::scaleOf(SpriteLevels::stepAtOrAbove(c.scale)), c.scale * 0.9999f);
  }
}

TEST(SpriteLevelsTest, AMovingSpriteTakesTheNearestHalfOctave) {
  // Within a quarter octave either way: never more than 19 % too small or too large.
  for (float scale = 0.05f; scale < 20; scale *= 1.07f) {
    const int step = SpriteLevels::nearestLadderStep(scale);
    EXPECT_EQ(step % SpriteLevels::kLadderSteps, 0);
    const float ratio = SpriteLevels::scaleOf(step) / scale;
    EXPECT_LE(ratio, std::sqrt(std::sqrt(2.0f)) * 1.0001f) << scale;
    EXPECT_GE(ratio, 1 / std::sqrt(std::sqrt(2.0f)) / 1.0001f) << scale;
  }
}

TEST(SpriteLevelsTest, LevelSizesAreRoundedAndBounded) {
  EXPECT_EQ(SpriteLevels::sizeAt({1600, 1020}, {0, 0}), (Vector2i{1600, 1020}));
  EXPECT_EQ(SpriteLevels::sizeAt({1600, 1020}, {-128, -128}), (Vector2i{800, 510}));
  // A bar stretched along one axis is made stretched, not as a square of its long side.
  EXPECT_EQ(SpriteLevels::sizeAt({110, 300}, {320, -640}), (Vector2i{622, 9}));
  EXPECT_EQ(SpriteLevels::sizeAt({3, 3}, {-1280, -1280}), (Vector2i{1, 1}));
  // A sprite with a view box of 20,000 units asked at a large scale stays within bounds.
  EXPECT_EQ(SpriteLevels::sizeAt({20000, 100}, {512, 512}).x, SpriteLevels::kMaxLevelSidePx);
  EXPECT_EQ(SpriteLevels::stepAtOrAbove(1e30f), SpriteLevels::kStepLimit);

  const int step = SpriteLevels::largestStepWithin(1600, 512);
  EXPECT_LE(SpriteLevels::sizeAt({1600, 1}, {step, 0}).x, 512);
  EXPECT_GT(SpriteLevels::sizeAt({1600, 1}, {step + 1, 0}).x, 512);
}

constexpr int kTex = TileGrid::kTexturePx;
constexpr int kInner = TileGrid::kInnerPx;
// Three columns and two rows: the last column 80 texels wide, the last row 90 high.
constexpr Vector2i kCut{2 * kInner + 80, kInner + 90};

TEST(TileGridTest, ALevelThatFitsOneTextureIsOneTileWithoutBorder) {
  const TileGrid grid({kTex, 100});
  ASSERT_TRUE(grid.single());
  const TileGrid::Tile t = grid.tile(0);
  EXPECT_EQ(t.border, 0);
  EXPECT_EQ(t.texturePx, (Vector2i{kTex, 100}));
  EXPECT_EQ(t.uvMax, (Vector2{1, 1}));
  EXPECT_EQ(TileGrid::textureCoord(t, {kTex, 100}, {0.5f, 0.25f}), (Vector2{0.5f, 0.25f}));
  EXPECT_FALSE(TileGrid({kTex + 1, 100}).single());
}

TEST(TileGridTest, LargerLevelsAreCutIntoBorderedTilesThatMeetExactly) {
  const TileGrid grid(kCut);
  ASSERT_EQ(grid.columns(), 3);
  ASSERT_EQ(grid.rows(), 2);
  const TileGrid::Tile last = grid.tile(2, 1);
  EXPECT_EQ(last.originPx, (Vector2i{2 * kInner, kInner}));
  EXPECT_EQ(last.innerPx, (Vector2i{80, 90}));
  EXPECT_EQ(last.texturePx, (Vector2i{82, 92}));
  EXPECT_FLOAT_EQ(last.uvMax.x, 1);
  // Neighbours share their edge, and it falls on the first texel past the border.
  EXPECT_FLOAT_EQ(grid.tile(0, 0).uvMax.x, grid.tile(1, 0).uvMin.x);
  const Vector2 level{static_cast<float>(kCut.x), static_cast<float>(kCut.y)};
  const Vector2 atEdge = TileGrid::textureCoord(grid.tile(1, 0), level, grid.tile(1, 0).uvMin);
  EXPECT_FLOAT_EQ(atEdge.x, 1.0f / kTex);
  const Vector2 farEdge = TileGrid::textureCoord(grid.tile(0, 0), level, grid.tile(0, 0).uvMax);
  EXPECT_FLOAT_EQ(farEdge.x, static_cast<float>(kTex - 1) / kTex);
}

TEST(TileGridTest, OnlyTheTilesARectangleOverlapsAreMet) {
  const TileGrid grid(kCut);
  const float edge = static_cast<float>(kInner) / static_cast<float>(kCut.x);  // first | second
  struct Case {
    const char* what;
    Vector2 min, max;
    TileGrid::Span span;
  } cases[] = {
      {"everything", {0, 0}, {1, 1}, {0, 2, 0, 1}},
      {"beyond the picture is clamped", {-3, -3}, {9, 9}, {0, 2, 0, 1}},
      {"up to an edge stops before it", {0, 0}, {edge, 0.1f}, {0, 0, 0, 0}},
      {"from an edge starts after it", {edge, 0}, {edge + 0.01f, 0.1f}, {1, 1, 0, 0}},
      {"a sliver across an edge meets both",
       {edge - 0.001f, 0.9f},
       {edge + 0.001f, 1},
       {0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const TileGrid::Span s = grid.tilesMeeting(c.min, c.max);
    EXPECT_EQ(s.firstColumn, c.span.firstColumn) << c.what;
    EXPECT_EQ(s.lastColumn, c.span.lastColumn) << c.what;
    EXPECT_EQ(s.firstRow, c.span.firstRow) << c.what;
    EXPECT_EQ(s.lastRow, c.span.lastRow) << c.what;
  }
  EXPECT_TRUE(grid.tilesMeeting({0.5f, 0.5f}, {0.5f, 0.9f}).empty());
  EXPECT_TRUE(grid.tilesMeeting({1.2f, 0}, {1.5f, 1}).empty());
}

TEST(TileGridTest, TheBorderAtThePicturesEdgeRepeatsTheEdge) {
  const TileGrid grid(kCut);
  const TileGrid::Tile t = grid.tile(0, 0);
  engine::RasterImage image;
  image.size = t.texturePx;
  image.rgba.assign(static_cast<std::size_t>(t.texturePx.x * t.texturePx.y) * 4, 0);
  auto px = [&](int x, int y) {
    return &image.rgba[static_cast<std::size_t>(y * t.texturePx.x + x) * 4];
  };
  px(1, 1)[0] = 200;                 // the picture's top-left texel
  px(t.texturePx.x - 1, 5)[0] = 77;  // border towards the next tile: drawn, kept
  grid.fillOuterBorder(0, image);
  EXPECT_EQ(px(0, 1)[0], 200);
  EXPECT_EQ(px(1, 0)[0], 200);
  EXPECT_EQ(px(0, 0)[0], 200);
  EXPECT_EQ(px(t.texturePx.x - 1, 5)[0], 77);
}

// Where a picture point lands on screen, before and after the cut, must agree.
TEST(QuadClipTest, TheCutKeepsEveryPointWhereTheQuadHadIt) {
  const std::array<Vector2, 4> corners{Vector2{-20000, -15000}, Vector2{18000, -14000},
                                       Vector2{17000, 6000}, Vector2{-21000, 5000}};
  std::array<engine::TexturedPoint, 4> quad;
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i)
    quad[static_cast<std::size_t>(i)] = {corners[static_cast<std::size_t>(i)], uvs[i]};
  const engine::ClippedPolygon cut = engine::clipToRect(quad, {0, 0}, {720, 3000});
  ASSERT_EQ(cut.count, 4);  // the screen lies wholly inside the quad
  for (int i = 0; i < cut.count; ++i) {
    const engine::TexturedPoint& p = cut.points[static_cast<std::size_t>(i)];
    // Within float rounding of coordinates some 20,000 pixels out.
    EXPECT_GE(p.position.x, -0.01f);
    EXPECT_LE(p.position.x, 720.01f);
    EXPECT_GE(p.position.y, -0.01f);
    EXPECT_LE(p.position.y, 3000.01f);
    const Vector2 back = engine::pointAt(corners, p.uv);
    EXPECT_NEAR(back.x, p.position.x, 0.05f);
    EXPECT_NEAR(back.y, p.position.y, 0.05f);
  }
}

TEST(QuadClipTest, ACornerCutOffAddsCornersAndWhatIsOutsideVanishes) {
  std::array<engine::TexturedPoint, 4> quad{engine::TexturedPoint{{-10, -10}, {0, 0}},
                                            {{10, -10}, {1, 0}},
                                            {{10, 10}, {1, 1}},
                                            {{-10, 10}, {0, 1}}};
  const engine::ClippedPolygon corner = engine::clipToRect(quad, {0, 0}, {100, 100});
  EXPECT_EQ(corner.count, 4);
  for (auto& p : quad) p.position = Vector2{p.position.x * 10, p.position.y} + Vector2{0, 0};
  const engine::ClippedPolygon strip = engine::clipToRect(quad, {-50, -5}, {50, 5});
  EXPECT_EQ(strip.count, 4);
  for (auto& p : quad) p.position += Vector2{1000, 0};
  EXPECT_TRUE(engine::clipToRect(quad, {0, 0}, {100, 100}).empty());
  // A diamond across a corner of the rectangle gains corners where it is cut.
  const std::array<engine::TexturedPoint, 4> diamond{engine::TexturedPoint{{0, -10}, {0, 0}},
                                                     {{10, 0}, {1, 0}},
                                                     {{0, 10}, {1, 1}},
                                                     {{-10, 0}, {0, 1}}};
  EXPECT_EQ(engine::clipToRect(diamond, {-5, -5}, {20, 20}).count, 6);
}

}  // namespace
