/*
 * Checks the move, scale and rotate helpers by showing and hiding an object and comparing its
 * transform after a counted number of 1/60 s frames. makeObject() returns the object hidden, so a
 * test can add a helper and set its fields before setActive(true) starts the tween; that order has
 * to be kept. Hiding matters too, as it resets scale and rotation and lets a move play again. The
 * move helper also has a static flag that outlives a single object, and the fixture resets the
 * game's statics around each test.
 */
#include "engine/time/Clock.h"
#include "game/GameSetup.h"
#include "game/presentation/TweenMoveHelper.h"
#include "game/presentation/TweenRotateHelper.h"
#include "game/presentation/TweenScaleHelper.h"
#include "support/WorldFixture.h"

#include <gmock/gmock.h>

using engine::GameObject;
using engine::Vector3;
using game::TweenMoveHelper;
using game::TweenRotateHelper;
using game::TweenScaleHelper;
using testing::FloatNear;

namespace {

// Compares each axis on its own with a tolerance of 0.001, enough to absorb the rounding of summed
// frame times, and prints the actual vector on failure.
MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << "at (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
  return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f && std::abs(arg.z - z) < 1e-3f;
}

// An object under a parent that sits at (100, 50, 0), so world and local differ.
class TweenHelperTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override { game::resetGameStatics(); }
  void TearDown() override { game::resetGameStatics(); }

  // The parent is only moved, not turned or scaled, so world is local plus (100, 50, 0): the
  // default place is (101, 52, 7) in the world.
  GameObject& makeObject(Vector3 local = {1, 2, 7}) {
    GameObject& parent = world().createObject("parent");
    parent.transform().setPosition({100, 50, 0});
    GameObject& o = world().createObject("panel", &parent);
    o.transform().setLocalPosition(local);
    o.setActive(false);
    return o;
  }
  // Half a second, in frames of 1/60 s.
  void halfSecond() { step(30); }
};

TEST_F(TweenHelperTest, NewHelpersAreLinearOneSecondNoDelayNoLoopTowardsTheTarget) {
  const TweenMoveHelper move;
  const TweenScaleHelper scale;
  const TweenRotateHelper rotate;
  // The casts give the list a single element type; three different pointer types would not deduce.
  for (const game::TweenHelper* h :
       {static_cast<const game::TweenHelper*>(&move), static_cast<const game::TweenHelper*>(&scale),
        static_cast<const game::TweenHelper*>(&rotate)}) {
    EXPECT_EQ(h->EaseType, engine::EaseType::linear);
    EXPECT_EQ(h->loopType, engine::LoopType::none);
    EXPECT_EQ(h->time, 1.0f);
    EXPECT_EQ(h->delay, 0.0f);
  }
  EXPECT_EQ(move.toTransform, TweenMoveHelper::ToTransform::MoveTo);
  EXPECT_EQ(scale.toTransform, TweenScaleHelper::ToTransform::ScaleTo);
  EXPECT_EQ(rotate.toTransform, TweenRotateHelper::ToTransform::RotateTo);
  EXPECT_FALSE(move.islocal);
  EXPECT_FALSE(move.playOnce);
  EXPECT_TRUE(TweenMoveHelper::statics.playTweenForOnce);

  // Played as they come: halfway after half a second, there after one, and no further.
  GameObject& o = makeObject();
  auto& m = o.addComponent<TweenMoveHelper>();
  // EndPoint is a world position while islocal is false, but startPos is always local: the slide
  // begins at world (100, 50) and is at (110, 60) halfway. The 99 is there to show that z is
  // ignored.
  m.EndPoint = {120, 70, 99};
  m.startPos = {0, 0, 7};
  o.setActive(true);
  // No step comes between this and the check, so the jump to startPos must happen during
  // activation.
  EXPECT_THAT(o.transform().localPosition(), IsAt(0, 0, 7)) << "put at startPos when shown";
  halfSecond();
  EXPECT_FALSE(TweenMoveHelper::statics.playTweenForOnce);
  // World (100, 50) to (120, 70); z is never moved.
  EXPECT_THAT(o.transform().position(), IsAt(110, 60, 7));
  halfSecond();
  // Thirty frames beyond the end would reveal a loop or an overshoot.
  step(30);
  EXPECT_THAT(o.transform().position(), IsAt(120, 70, 7));
}

TEST_F(TweenHelperTest, MoveHelperSlidesInParentSpaceEachShowingAndPlayOnceStaysPut) {
  GameObject& o = makeObject();
  auto& m = o.addComponent<TweenMoveHelper>();
  m.islocal = true;
  m.startPos = {400, 0, 7};
  m.EndPoint = {0, 0, 0};
  m.time = 0.5f;
  for (int showing = 0; showing < 2; ++showing) {
    o.setActive(true);
    // 15 frames are 0.25 s, half of the 0.5 s slide, so x has gone from 400 to 200. The second
    // showing must give the same numbers, which needs startPos to be applied afresh.
    step(15);
    EXPECT_THAT(o.transform().localPosition(), IsAt(200, 0, 7)) << "showing " << showing;
    step(30);
    EXPECT_THAT(o.transform().localPosition(), IsAt(0, 0, 7));
    o.setActive(false);
  }

  // The showings above have already played this tween, so with playOnce set the next one places
  // the object without sliding it.
  m.playOnce = true;
  o.setActive(true);
  EXPECT_THAT(o.transform().localPosition(), IsAt(400, 0, 7)) << "a MoveTo still goes to startPos";
  // Longer than the 30 frames a slide takes, so one that did start would be seen.
  step(40);
  EXPECT_THAT(o.transform().localPosition(), IsAt(400, 0, 7));
}

TEST_F(TweenHelperTest, MoveFromJumpsToTheTargetAndComesBack) {
  GameObject& o = makeObject({5, 5, 1});
  auto& m = o.addComponent<TweenMoveHelper>();
  m.toTransform = TweenMoveHelper::ToTransform::MoveFrom;
  m.islocal = true;
  // The object jumps here and returns to where it stood: y goes from -95 through -45 at half time
  // to 5. Its own z of 1 is kept.
  m.EndPoint = {5, -95, 0};
  m.startPos = {999, 999, 999};  // only a MoveTo goes there
  o.setActive(true);
  EXPECT_THAT(o.transform().localPosition(), IsAt(5, -95, 1));
  halfSecond();
  EXPECT_THAT(o.transform().localPosition(), IsAt(5, -45, 1));
  step(40);
  EXPECT_THAT(o.transform().localPosition(), IsAt(5, 5, 1));
}

TEST_F(TweenHelperTest, ScalePopsFromTheSceneScaleFirstAndFromATenthAfterBeingHidden) {
  GameObject& o = makeObject();
  o.transform().setLocalScale({1, 1, 3});
  auto& s = o.addComponent<TweenScaleHelper>();
  s.EndPoint = {2, 4, 9};
  o.setActive(true);
  halfSecond();
  // Halfway from the scene's scale of 1 to 2 and 4. The z of 3 is left alone on this first
  // showing.
  EXPECT_THAT(o.transform().localScale(), IsAt(1.5f, 2.5f, 3));
  o.setActive(false);
  // Hiding sets all three axes, so z drops from 3 to 1 and stays there from now on.
  EXPECT_THAT(o.transform().localScale(), IsAt(0.1f, 0.1f, 1));
  o.setActive(true);
  halfSecond();
  // Now halfway from 0.1: (0.1 + 2) / 2 is 1.05 and (0.1 + 4) / 2 is 2.05.
  EXPECT_THAT(o.transform().localScale(), IsAt(1.05f, 2.05f, 1));
  step(40);
  EXPECT_THAT(o.transform().localScale(), IsAt(2, 4, 1));
}

TEST_F(TweenHelperTest, RotationPlaysOnceAndGoesBackWhenHiddenOrReset) {
  GameObject& o = makeObject();
  o.transform().setEulerAngles({0, 0, 10});
  auto& r = o.addComponent<TweenRotateHelper>();
  r.EndingRotation = {0, 0, 90};
  o.setActive(true);
  halfSecond();  // the turn starts with the object, in the first of these frames
  step();
  // Halfway from 10 to 90. A frame turns it by about 1.3 degrees, so the tolerance of 0.5 catches
  // a count that is one frame off.
  EXPECT_NEAR(o.transform().eulerAngles().z, 50, 0.5f);
  // Hidden mid-turn: back at once to where it started, and shown again it stays there.
  o.setActive(false);
  EXPECT_NEAR(o.transform().eulerAngles().z, 10, 1e-3f);
  o.setActive(true);
  // Longer than a whole one-second turn, so a second play could not go unnoticed.
  step(70);
  EXPECT_NEAR(o.transform().eulerAngles().z, 10, 1e-3f);

  // An angle unlike both the start and the target shows that ResetObj() returns to the remembered
  // 10.
  o.transform().setEulerAngles({0, 0, 45});
  r.ResetObj();
  EXPECT_NEAR(o.transform().eulerAngles().z, 10, 1e-3f);
}

TEST_F(TweenHelperTest, UnscaledHelperMovesWhileTheGameIsPaused) {
  GameObject& o = makeObject();
  auto& m = o.addComponent<TweenMoveHelper>();
  m.islocal = true;
  // EndPoint keeps its default, so the slide ends at local x and y of 0. The z of 0 comes from
  // startPos, which replaces the object's 7.
  m.startPos = {300, 0, 0};
  m.time = 0.5f;
  m.ignoreTimeScale = true;
  world().time().setTimeScale(0);
  o.setActive(true);
  step(40);
  EXPECT_THAT(o.transform().localPosition(), IsAt(0, 0, 0));
  // The object is hidden and shown again after this change so that a new tween starts with it.
  m.ignoreTimeScale = false;
  o.setActive(false);
  o.setActive(true);
  step(40);
  // Being put at startPos needs no time to pass, so it happens even while paused; only the slide
  // waits.
  EXPECT_THAT(o.transform().localPosition(), IsAt(300, 0, 0)) << "scaled time stands still";
}

}  // namespace
