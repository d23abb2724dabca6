/*
 * Builds small scenes in a fixture's world, draws one frame with drawFrame and checks the draw
 * list that comes back, without looking at pixels. Sprites are told apart by the red channel that
 * marker() sets and quadMarkers() reads back, so a test of order or culling compares lists of
 * numbers. The geometry tests read quad corners and text commands directly, in screen pixels with
 * y downward. A camera that clears puts a clear command first, which is why quads are looked up
 * from index 1. The last test needs no world and checks sprite bounds alone.
 */
#include "RenderTestScene.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Color;
using engine::DrawList;
using engine::Vector2;
using testing_support::addCamera;
using testing_support::addSprite;
using testing_support::drawFrame;
using testing_support::whiteSprite;

// Each sprite of a scene gets its own red channel, so quads can be told apart.
Color marker(int id) { return {static_cast<float>(id) / 100, 1, 1, 1}; }

// Undoes marker(): red 0.03 times 100 rounds back to 3. Rounding rather than cutting off matters
// because most hundredths are not exact in a float. Clear and text commands are passed over.
std::vector<int> quadMarkers(const DrawList& list) {
  std::vector<int> out;
  for (const auto& c : list.commands) {
    if (c.kind == DrawList::Command::Kind::quad)
      out.push_back(static_cast<int>(std::lround(c.quad.color.r * 100)));
  }
  return out;
}

// The tolerance is in the caller's unit: pixels for corners, world units for sprite bounds.
void expectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class WorldRendererTest : public testing_support::WorldFixture {};

// Depth works against the sorting order here: "top" is the farthest at z 9 and "under" the nearest
// at z -5, so sorting by depth alone would draw 2 first and 5 last. Among the three of order 0, z
// 2 comes before z 0, and the two at z 0 keep the order they were created in.
TEST_F(WorldRendererTest, DrawsBySortingOrderThenFarToNearThenCreation) {
  addCamera(world(), 5);
  addSprite(world(), "nearLow", {0, 0, 0}, marker(1));
  addSprite(world(), "top", {0, 0, 9}, marker(2)).sortingOrder = 1;
  addSprite(world(), "farLow", {0, 0, 2}, marker(3));
  addSprite(world(), "nearLowLater", {0, 0, 0}, marker(4));
  addSprite(world(), "under", {0, 0, -5}, marker(5)).sortingOrder = -1;
  EXPECT_EQ(quadMarkers(drawFrame(world(), {800, 600})), (std::vector<int>{5, 3, 1, 4, 2}));
}

TEST_F(WorldRendererTest, SkipsWhatTheCameraCannotOrMustNotSee) {
  addCamera(world(), 5);
  addSprite(world(), "shown", {0, 0, 0}, marker(1));
  addSprite(world(), "farRight", {20, 0, 0}, marker(2));
  // The view is 5 * 800 / 600 = 6.67 units wide to each side, so this centre at -7.07 is 0.4
  // beyond the left edge. The sprite must still be drawn, since culling goes by its extent and not
  // by its centre.
  addSprite(world(), "justInside", {-(5 * 4.0f / 3) - 0.4f, 0, 0},
            marker(3));  // half of it on screen
  addSprite(world(), "hidden", {0, 0, 0}, marker(4)).visible = false;
  // Written out because marker() gives full alpha. Were it drawn, its red of 0.05 would show up as
  // a 5.
  addSprite(world(), "transparent", {0, 0, 0}, {0.05f, 1, 1, 0});
  addSprite(world(), "inactive", {0, 0, 0}, marker(6)).gameObject().setActive(false);
  addSprite(world(), "disabled", {0, 0, 0}, marker(7)).setEnabled(false);
  addSprite(world(), "noSprite", {0, 0, 0}, marker(8), nullptr);
  EXPECT_EQ(quadMarkers(drawFrame(world(), {800, 600})), (std::vector<int>{1, 3}));
}

// The overlay camera and its sprite are both created first, so creation order would give 1 before
// 2. Only depth puts the main camera's quad underneath.
TEST_F(WorldRendererTest, CamerasDrawTheirLayersInDepthOrder) {
  engine::Camera& overlay = addCamera(world(), 5);
  overlay.depth = 1;
  // A second clear would wipe what the main camera has drawn; the count of three commands below
  // proves there is none.
  overlay.clearBackground = false;
  overlay.cullingMask = 1u << 5;
  engine::Camera& main = addCamera(world(), 5);
  // The complement of the overlay's mask, so each sprite is seen by one camera and drawn once.
  main.cullingMask = ~(1u << 5);
  main.background = {0.25f, 0, 0, 1};
  addSprite(world(), "interface", {0, 0, 0}, marker(1)).gameObject().setLayer(5);
  addSprite(world(), "street", {0, 0, 0}, marker(2));

  const DrawList list = drawFrame(world(), {800, 600});
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].kind, DrawList::Command::Kind::clear);
  EXPECT_EQ(list.commands[0].clearColor, main.background);
  EXPECT_EQ(quadMarkers(list), (std::vector<int>{2, 1}));
}

TEST_F(WorldRendererTest, CornersFollowPivotRotationMirrorAndScale) {
  addCamera(world(), 5);  // 1000 x 1000 screen: 100 px per unit, origin at (500, 500)
  const auto wide = whiteSprite(200, 100, "0 0");  // 2 x 1 units, pivot bottom-left
  engine::SpriteRenderer& r = addSprite(world(), "s", {1, 1, 0}, marker(1), wide);
  // Draws a new frame on each call, so it sees the transform as last changed. Corners run
  // clockwise from the top left of the unturned image and stay tied to the image when it is turned
  // or mirrored.
  auto corners = [&] {
    const DrawList list = drawFrame(world(), {1000, 1000});
    EXPECT_EQ(list.commands.at(1).kind, DrawList::Command::Kind::quad);
    return list.commands.at(1).quad.corners;
  };

  auto c = corners();
  // The pivot at (1, 1) lands on (600, 400), as screen y runs downward. The image reaches 200 px
  // right and 100 px up from there.
  expectNear(c[0], {600, 300}, "top-left");
  expectNear(c[1], {800, 300}, "top-right");
  expectNear(c[2], {800, 400}, "bottom-right");
  expectNear(c[3], {600, 400}, "bottom-left");

  r.transform().setLocalEulerAngles({0, 0, 90});  // counter-clockwise about the pivot
  c = corners();
  // The top-left corner is (0, 1) from the pivot and turns to (-1, 0), which is world (0, 1) and
  // screen (500, 400).
  expectNear(c[0], {500, 400}, "rotated top-left");
  expectNear(c[1], {500, 200}, "rotated top-right");

  r.transform().setLocalEulerAngles({0, 180, 0});  // mirrored in x about the pivot
  c = corners();
  expectNear(c[0], {600, 300}, "mirrored top-left");
  expectNear(c[1], {400, 300}, "mirrored top-right");

  r.transform().setLocalEulerAngles({0, 0, 0});
  // Has to match the half turn above: the flip is about the pivot. About the image's centre, the
  // top-right corner would land on 600 instead of 400.
  r.flipX = true;
  c = corners();
  expectNear(c[1], {400, 300}, "flipX top-right");
  r.flipX = false;

  // 2 x 1 units become 4 x 3, growing away from the pivot, which stays at (600, 400).
  r.transform().setLocalScale({2, 3, 1});
  c = corners();
  expectNear(c[0], {600, 100}, "scaled top-left");
  expectNear(c[2], {1000, 400}, "scaled bottom-right");
}

TEST_F(WorldRendererTest, ASnappedSpriteKeepsItsShapeWithItsOriginOnAWholePixel) {
  addCamera(world(), 5);  // 1000 x 1000 screen: 100 px per unit, origin at (500, 500)
  const auto wide = whiteSprite(200, 100, "0.25 0");  // pivot a quarter across the bottom
  engine::SpriteRenderer& snapped =
      addSprite(world(), "snapped", {1.0037f, 1.0061f, 0}, marker(1), wide);
  engine::SpriteRenderer& free = addSprite(world(), "free", {1.0037f, 1.0061f, 0}, marker(2), wide);
  snapped.pixelSnap = true;
  // The tilt puts the corners on fractions of a pixel, so rounding each corner by itself would
  // bend the shape and fail the comparison.
  snapped.transform().setLocalEulerAngles({0, 0, 30});
  free.transform().setLocalEulerAngles({0, 0, 30});
  const DrawList list = drawFrame(world(), {1000, 1000});
  // Both sprites share order and depth, so they are drawn as created: the snapped one is command
  // 1, the free one command 2.
  const auto& a = list.commands.at(1).quad.corners;
  const auto& b = list.commands.at(2).quad.corners;
  // The free one's origin is at (600.37, 399.39); the snapped one is moved to (600, 399).
  const Vector2 by{-0.37f, -0.39f};
  for (std::size_t i = 0; i < 4; ++i) expectNear(a[i], b[i] + by, "the same shape, moved");
}

TEST_F(WorldRendererTest, SnappedSpritesOfOneRowMoveAsOne) {
  addCamera(world(), 5);  // 1000 x 1000 screen: 100 px per unit, origin at (500, 500)
  engine::GameObject& row = world().createObject("row");
  row.transform().setLocalPosition({1.0037f, 1.0061f, 0});
  // The third piece's own origin is at 600.37 + 275.51 = 875.88. Rounded by itself it would move
  // right by 0.12 while the first moves left by 0.37, and the gaps in the row would change.
  const float offsets[] = {0, 0.4213f, 2.7551f};
  std::vector<engine::SpriteRenderer*> pieces;
  for (float x : offsets) {
    engine::SpriteRenderer& piece = addSprite(world(), "piece", {0, 0, 0}, marker(1));
    piece.transform().setParent(&row.transform(), false);
    // Set after the parent, so the offset counts from the row.
    piece.transform().setLocalPosition({x, 0, 0});
    piece.pixelSnap = true;
    pieces.push_back(&piece);
  }
  const DrawList snapped = drawFrame(world(), {1000, 1000});
  // The same pieces are drawn again unsnapped as the reference; nothing else changes, so the
  // commands line up by index.
  for (engine::SpriteRenderer* piece : pieces) piece->pixelSnap = false;
  const DrawList free = drawFrame(world(), {1000, 1000});
  // Each moved as the row's origin (600.37, 399.39) is to (600, 399), whatever its own.
  for (std::size_t q = 1; q <= 3; ++q) {
    for (std::size_t i = 0; i < 4; ++i) {
      expectNear(snapped.commands.at(q).quad.corners[i],
                 free.commands.at(q).quad.corners[i] + Vector2{-0.37f, -0.39f}, "moved as one");
    }
  }
}

TEST_F(WorldRendererTest, WorldTextSizeFollowsCameraAndScale) {
  addCamera(world(), 5);  // 720 px high: 72 px per unit
  engine::GameObject& object = world().createObject("score");
  object.transform().setLocalPosition({1, 0, 0});
  auto& mesh = object.addComponent<engine::TextMesh>();
  mesh.text = "Best Score: 11";
  mesh.characterSize = 2;
  mesh.anchor = engine::TextAnchor::lowerRight;
  // Counts in world units whatever the character size: 0.1 * 72 = 7.2 px, while the letters are 2
  // * 72 = 144 px.
  mesh.outlineWidth = 0.1f;
  mesh.sortingOrder = 3;
  addSprite(world(), "behind", {0, 0, 0}, marker(1)).sortingOrder = 2;

  auto text = [&] {
    const DrawList list = drawFrame(world(), {1280, 720});
    EXPECT_EQ(list.commands.back().kind, DrawList::Command::Kind::text)
        << "sorted above the sprite";
    return list.commands.back().text;
  };
  DrawList::Text t = text();
  EXPECT_EQ(t.text, "Best Score: 11");
  EXPECT_FLOAT_EQ(t.pixelSize, 144);
  EXPECT_NEAR(t.outlinePx, 7.2f, 1e-3f);
  expectNear(t.position, {640 + 72, 360}, "anchor point");
  expectNear(t.anchor, {1, 1}, "lower right");

  // The scale multiplies the letter size: 144 * 1.5 = 216.
  object.transform().setLocalScale({1.5f, 1.5f, 1.5f});
  object.transform().setLocalEulerAngles({0, 0, 15});
  t = text();
  EXPECT_NEAR(t.pixelSize, 216, 1e-3f);
  EXPECT_NEAR(t.rotationDeg, 15, 1e-3f);

  object.transform().setLocalEulerAngles({0, 180, 0});
  EXPECT_NEAR(text().rotationDeg, 0, 1e-3f) << "a mirrored word still reads left to right";
}

TEST(SpriteBoundsTest, BoundsComeFromPivotAndPixelsPerUnit) {
  struct Case {
    const char* attributes;
    Vector2 min, max;
  };
  // Size is pixels over data-ppu, and the pivot is a fraction from the bottom left. In the last
  // case 50 x 20 at 10 is 5 x 2 units; a pivot of 0.2 leaves 1 unit to its left and 4 to its
  // right. The second case gives neither attribute and shows the defaults: 100 pixels per unit and
  // a centred pivot.
  const Case cases[] = {
      {"viewBox=\"0 0 200 1000\" data-ppu=\"100\" data-pivot=\"0.5 0\"", {-1, 0}, {1, 10}},
      {"viewBox=\"0 0 100 100\"", {-0.5f, -0.5f}, {0.5f, 0.5f}},
      {"viewBox=\"0 0 300 60\" data-ppu=\"30\" data-pivot=\"0 1\"", {0, -2}, {10, 0}},
      {"width=\"50\" height=\"20\" data-ppu=\"10\" data-pivot=\"0.2 0.5\"", {-1, -1}, {4, 1}},
  };
  for (const Case& c : cases) {
    const auto sprite = engine::Sprite::fromSvg(
        "t", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.attributes + "></svg>");
    ASSERT_TRUE(sprite) << c.attributes;
    expectNear(sprite->bounds().min(), c.min, c.attributes);
    expectNear(sprite->bounds().max(), c.max, c.attributes);
  }
}

}  // namespace
