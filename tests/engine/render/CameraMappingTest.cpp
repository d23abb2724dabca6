/*
 * Checks that an orthographic camera maps screen pixels to world points and back without drifting,
 * for several sizes, positions and screen shapes. Besides the round trip it pins the corner and
 * the centre, since two mappings wrong in the same way would still undo each other.
 */
#include "RenderTestScene.h"
#include "engine/render/Camera.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::Vector2i;

class CameraMappingTest : public testing_support::WorldFixture {};

struct MappingCase {
  float size;
  engine::Vector3 position;
  Vector2i screen;
};

TEST_F(CameraMappingTest, ScreenToWorldAndBackRoundTrips) {
  const MappingCase cases[] = {
      {5, {0, 0, -10}, {1280, 720}}, {38, {40, 10.3f, -220.7f}, {1920, 1080}},
      {7, {-3, 2, 0}, {720, 1280}},  {0.5f, {1000, -500, 5}, {320, 200}},
      {20, {0, 0, 0}, {2160, 1080}},
  };
  const Vector2 points[] = {{0, 0}, {10, 700}, {640.5f, 360.25f}, {1279, 1}, {99, 33}};
  for (const MappingCase& c : cases) {
    // The world gains a camera per case, and each check uses the one just returned.
    engine::Camera& camera = testing_support::addCamera(world(), c.size, c.position);
    for (const Vector2 p : points) {
      const Vector2 back = camera.worldToScreen(camera.screenToWorld(p, c.screen), c.screen);
      EXPECT_NEAR(back.x, p.x, 1e-2f) << "size " << c.size << " screen " << c.screen.x;
      EXPECT_NEAR(back.y, p.y, 1e-2f) << "size " << c.size << " screen " << c.screen.x;
    }
    // The screen's top-left corner is the view's upper-left, y pointing up in the world.
    const Vector2 topLeft = camera.screenToWorld({0, 0}, c.screen);
    // The size is half the view's height, and the width follows from the screen's shape. With size
    // 5 on 1280x720 the corner lies at x = -5 * 1.78 = -8.89 and y = 5.
    const float aspect = static_cast<float>(c.screen.x) / static_cast<float>(c.screen.y);
    EXPECT_NEAR(topLeft.x, c.position.x - c.size * aspect, 1e-2f);
    EXPECT_NEAR(topLeft.y, c.position.y + c.size, 1e-2f);
    const Vector2 centre = camera.worldToScreen(c.position.xy(), c.screen);
    EXPECT_NEAR(centre.x, static_cast<float>(c.screen.x) / 2, 1e-2f);
    EXPECT_NEAR(centre.y, static_cast<float>(c.screen.y) / 2, 1e-2f);
  }
}

}  // namespace
