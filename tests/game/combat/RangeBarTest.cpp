/*
 * Checks the bars on either side of the player that show how near the front enemy is. Each test
 * changes an enemy or the bar, steps the world and reads the bar's x scale and the red of its
 * colour.
 */
#include "engine/render/SpriteRenderer.h"
#include "game/combat/RangeChecker.h"
#include "support/PlaySceneFixture.h"

using namespace engine;
using game::RangeChecker;

namespace {

class RangeBarTest : public testing_support::PlaySceneFixture {
 protected:
  RangeChecker& bar(bool isLeft) {
    return *world().find(isLeft ? "LeftRangeBar" : "RightRangeBar")->getComponent<RangeChecker>();
  }
  float scaleX(RangeChecker& r) { return r.transform().localScale().x; }
  float shade(RangeChecker& r) { return r.renderer->color.r; }
};

TEST_F(RangeBarTest, LengthsAndShadesFollowTheFrontEnemy) {
  RangeChecker& left = bar(true);
  left.maxRange = 10;
  step();
  EXPECT_NEAR(scaleX(left), 10 / 0.11f, 1e-3) << "no enemy: full length, positive";
  EXPECT_NEAR(shade(left), 38 / 255.0f, 1e-6);

  CharacterController& enemy = placeEnemy(1, 5);
  // Hold it still at 5 units.
  enemy.state = 4;
  step();
  // Length is distance over 0.11, and the sign flips once there is an enemy: about 90.9 with none
  // and -45.5 for one at 5 units.
  EXPECT_NEAR(scaleX(left), 5 / -0.11f, 0.05f);
  EXPECT_NEAR(shade(left), 176 / 255.0f, 1e-6);

  // Only the tag changes; the object stays where it was, so the bar must go by the tag to ignore
  // it.
  enemy.gameObject().setTag("Dead");
  step();
  EXPECT_NEAR(scaleX(left), 10 / 0.11f, 1e-3) << "a dead front counts as none";
  EXPECT_NEAR(shade(left), 38 / 255.0f, 1e-6);
}

TEST_F(RangeBarTest, StaticBarKeepsItsStartingScale) {
  RangeChecker& right = bar(false);
  right.isStatic = true;
  const float before = scaleX(right);
  CharacterController& enemy = placeEnemy(-1, 5);
  enemy.state = 4;
  // The same enemy would change the length of an ordinary bar within one step.
  step(3);
  EXPECT_FLOAT_EQ(scaleX(right), before);
}

}  // namespace
