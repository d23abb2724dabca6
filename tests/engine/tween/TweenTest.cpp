/*
 * Runs tweens on real objects and compares transforms after a counted number of frames. A tween is
 * started with a parameter set, the world is stepped at sixty frames to the second, and the
 * position, rotation or scale is read back. Most cases use the linear curve, so that the expected
 * value halfway is plain arithmetic. Together they fix when the start value is taken, what
 * replaces or ends a tween, and which space and clock it follows.
 */
#include "engine/tween/Tween.h"

#include "engine/time/Clock.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TweenTest : public testing_support::WorldFixture {
 protected:
  GameObject& object(Vector3 position = {}) {
    GameObject& o = world().createObject("Panel");
    o.transform().setPosition(position);
    return o;
  }
  // Sets x alone, so y and z count as not given and must stay as they are.
  static TweenParams linearX(float x, float time = 1) {
    TweenParams p;
    p.x = x;
    p.time = time;
    p.easeType = EaseType::linear;
    return p;
  }
};

TEST_F(TweenTest, StartsFromWhereTheObjectIsAfterTheCallReturns) {
  GameObject& o = object({0, 3, 1});
  Tween::moveTo(o, linearX(10));
  o.transform().setPosition({2, 3, 1});  // e.g. an enable hook placing the panel
  // Half of the one second from the later position: 2 + (10 - 2) * 0.5 = 6. A start taken at the
  // call would give 5.
  step(30);
  EXPECT_NEAR(o.transform().position().x, 6, 1e-3f);
  // Axes not given keep their values.
  EXPECT_FLOAT_EQ(o.transform().position().y, 3);
  EXPECT_FLOAT_EQ(o.transform().position().z, 1);
  step(30);
  EXPECT_FLOAT_EQ(o.transform().position().x, 10);
  EXPECT_FALSE(Tween::isTweening(o));
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  GameObject& o = object();
  TweenParams p = linearX(10);
  p.delay = 0.5f;
  Tween::moveTo(o, p);
  step(15);
  EXPECT_FLOAT_EQ(o.transform().position().x, 0) << "nothing moves during the delay";
  o.transform().setPosition({4, 0, 0});
  step(15);
  // The delay has just run out, so the new start of 4 shows and no progress yet; half a second
  // later it is 4 + 6 * 0.5 = 7.
  EXPECT_NEAR(o.transform().position().x, 4, 1e-3f);
  step(30);
  EXPECT_NEAR(o.transform().position().x, 7, 1e-3f);
}

TEST_F(TweenTest, TweenStartedInsideAFrameDoesNotCountThatFramesTime) {
  class Starter final : public Behaviour<Starter> {
   protected:
    // Runs within the first step below, so the tween begins in the middle of a frame.
    void start() override {
      TweenParams p;
      p.x = 6;
      p.time = 0.1f;
      p.easeType = EaseType::linear;
      Tween::moveTo(gameObject(), p);
    }
  };
  GameObject& o = object();
  o.addComponent<Starter>();
  step();
  EXPECT_FLOAT_EQ(o.transform().position().x, 0);
  step(3);
  // Three frames are 0.05 s, half of the 0.1 s. Counting the starting frame too would give 4.
  EXPECT_NEAR(o.transform().position().x, 3, 1e-3f);
}

TEST_F(TweenTest, FromTweenJumpsAtOnceAndComesBack) {
  GameObject& o = object({1, 1, 0});
  TweenParams p = linearX(-9);
  // The given x is where the tween begins and the present x is where it ends, so halfway is (-9 +
  // 1) / 2 = -4.
  Tween::moveFrom(o, p);
  EXPECT_FLOAT_EQ(o.transform().position().x, -9);
  step(30);
  EXPECT_NEAR(o.transform().position().x, -4, 1e-3f);
  step(30);
  EXPECT_FLOAT_EQ(o.transform().position().x, 1);
  EXPECT_FLOAT_EQ(o.transform().position().y, 1);
}

TEST_F(TweenTest, LoopRestartsFromTheStartAndPingPongTurnsBack) {
  GameObject& looping = object();
  GameObject& bouncing = object();
  TweenParams p;
  p.x = 3;
  p.y = 3;
  p.easeType = EaseType::linear;
  p.loopType = LoopType::loop;
  Tween::scaleTo(looping, p);
  p.loopType = LoopType::pingPong;
  Tween::scaleTo(bouncing, p);
  step(75);  // 1.25 s
  // Scale runs from 1 to 3. After 1.25 passes the loop is a quarter into its second pass, 1 + 2 *
  // 0.25 = 1.5, while ping-pong is on its way back at 0.75, giving 2.5.
  EXPECT_NEAR(looping.transform().localScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(bouncing.transform().localScale().x, 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(bouncing.transform().localScale().z, 1);
  step(60);  // 2.25 s
  EXPECT_NEAR(looping.transform().localScale().y, 1.5f, 1e-3f);
  EXPECT_NEAR(bouncing.transform().localScale().y, 1.5f, 1e-3f);
  EXPECT_TRUE(Tween::isTweening(looping));
}

TEST_F(TweenTest, NewTweenOfTheSameKindReplacesTheRunningOne) {
  GameObject& o = object();
  Tween::moveTo(o, linearX(100));
  TweenParams scale;
  scale.x = 2;
  scale.easeType = EaseType::linear;
  Tween::scaleTo(o, scale);
  step(30);
  // The unfinished scale tween must survive this call, since replacement goes by kind.
  Tween::moveTo(o, linearX(0, 0.5f));  // back from x = 50
  step(15);
  EXPECT_NEAR(o.transform().position().x, 25, 1e-2f);
  step(15);
  EXPECT_FLOAT_EQ(o.transform().position().x, 0);
  step(30);
  EXPECT_FLOAT_EQ(o.transform().position().x, 0) << "the first move must be gone";
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2) << "another kind runs on";
}

TEST_F(TweenTest, MovesInParentSpaceOnlyWhenLocal) {
  GameObject& parent = object({100, 0, 0});
  GameObject& local = world().createObject("local", &parent);
  GameObject& global = world().createObject("global", &parent);
  TweenParams p = linearX(5, 0.5f);
  p.isLocal = true;
  Tween::moveTo(local, p);
  p.isLocal = false;
  Tween::moveTo(global, p);
  step(31);
  EXPECT_FLOAT_EQ(local.transform().localPosition().x, 5);
  // The parent stands at x = 100, so a world x of 5 means a local x of -95.
  EXPECT_FLOAT_EQ(global.transform().position().x, 5);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  GameObject& o = object();
  o.transform().setLocalEulerAngles({0, 0, 350});
  TweenParams p;
  p.z = 30;
  p.easeType = EaseType::linear;
  p.isLocal = true;
  Tween::rotateTo(o, p);
  step(30);
  // The angle passes 360 without wrapping while it turns: 350 to 30 is taken as +40, half of which
  // is 20.
  EXPECT_NEAR(o.transform().localEulerAngles().z, 370, 1e-2f);  // 350 + 20, not 190
  step(30);
  EXPECT_NEAR(o.transform().eulerAngles().z, 30, 1e-2f);
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroUnlessTheyIgnoreIt) {
  GameObject& scaled = object();
  GameObject& unscaled = object();
  TweenParams p = linearX(10);
  Tween::moveTo(scaled, p);
  p.ignoreTimeScale = true;
  Tween::moveTo(unscaled, p);
  // Set after both tweens have started, so the scale has to be applied as they run.
  world().time().setTimeScale(0);
  step(30);
  EXPECT_FLOAT_EQ(scaled.transform().position().x, 0);
  EXPECT_NEAR(unscaled.transform().position().x, 5, 1e-3f);
}

TEST_F(TweenTest, DefaultCurveLandsExactlyOnTheTarget) {
  GameObject& o = object();
  TweenParams p;
  p.x = 7;
  Tween::moveTo(o, p);  // easeOutExpo by default
  step(20);
  // A third of the way through, 1 - 2^(-10/3) is about 0.90, so x is near 6.3.
  EXPECT_GT(o.transform().position().x, 6) << "ease-out-expo covers most of the way early";
  step(41);
  EXPECT_FLOAT_EQ(o.transform().position().x, 7);
}

TEST_F(TweenTest, TweensOfDestroyedOrDeactivatedObjectsEnd) {
  GameObject& doomed = object();
  GameObject& hidden = object();
  Tween::moveTo(doomed, linearX(10));
  Tween::moveTo(hidden, linearX(10));
  step(6);
  world().destroy(doomed);
  hidden.setActive(false);
  step(6);
  // Taken after the hidden frames, so the comparison shows that nothing moves once the object is
  // active again.
  const float x = hidden.transform().position().x;
  hidden.setActive(true);
  step(30);
  EXPECT_FLOAT_EQ(hidden.transform().position().x, x) << "showing it again does not resume";
  EXPECT_FALSE(Tween::isTweening(hidden));
}

}  // namespace
