/*
 * Checks how parent and child transforms combine, and that rotations survive conversion to Euler
 * angles and back. Expected values are worked out by hand from small positions and right angles.
 */
#include "support/WorldFixture.h"

using namespace engine;

namespace {

using TransformTest = testing_support::WorldFixture;

void expectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(TransformTest, MirrorAboutYFlipsChildrenInX) {
  GameObject& body = world().createObject("body");
  GameObject& hand = world().createObject("hand", &body);
  body.transform().setLocalPosition({10, 0, 0});
  hand.transform().setLocalPosition({3, 2, 0});
  expectNear(hand.transform().position(), {13, 2, 0});
  // A half turn about y takes the hand's offset (3, 2) to (-3, 2), so its world x is 10 - 3 = 7.
  body.transform().setLocalEulerAngles({0, 180, 0});
  expectNear(hand.transform().position(), {7, 2, 0});
}

TEST_F(TransformTest, WorldPositionAndRotationSurviveReparenting) {
  GameObject& a = world().createObject("a");
  GameObject& b = world().createObject("b");
  a.transform().setLocalPosition({5, 1, 0});
  a.transform().setLocalEulerAngles({0, 0, 90});
  a.transform().setLocalScale({2, 2, 1});
  b.transform().setPosition({6, 1, 0});
  b.setParent(&a);
  expectNear(b.transform().position(), {6, 1, 0});
  // The world offset (1, 0) turned back by 90 degrees is (0, -1), and dividing by the parent's
  // scale of 2 gives (0, -0.5).
  expectNear(b.transform().localPosition(), {0, -0.5f, 0});
  expectNear(b.transform().eulerAngles(), {0, 0, 0});
  b.transform().setEulerAngles({0, 0, 30});
  // A world angle of 30 less the parent's 90 is -60, reported as 300.
  expectNear(b.transform().localEulerAngles(), {0, 0, 300});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  for (const Vector3 e : {Vector3{0, 180, 0}, Vector3{0, 0, 45}, Vector3{10, 20, 30}}) {
    const Quaternion q = Quaternion::fromEuler(e);
    // Different angle triples can describe one rotation, so the test compares a rotated vector and
    // not the angles.
    expectNear(Quaternion::fromEuler(q.toEuler()).rotate({1, 2, 3}), q.rotate({1, 2, 3}));
  }
}

}  // namespace
