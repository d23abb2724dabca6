/*
 * Follows a particle burst from its start to its end: the throw, the fall under gravity, the
 * fading and the moment it stops playing. Particles move as the world steps frames, so the tests
 * compare their state before and after counted steps. Pausing, switching off and copying the
 * object are tried while particles are in the air.
 */
#include "RenderTestScene.h"
#include "engine/render/ParticleBurst.h"
#include "engine/time/Clock.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

class ParticleBurstTest : public testing_support::WorldFixture {
 protected:
  engine::ParticleBurst& addBurst() {
    engine::GameObject& object = world().createObject("burst");
    object.transform().setLocalPosition({2, 3, 0});
    auto& burst = object.addComponent<engine::ParticleBurst>();
    burst.count = 12;
    burst.lifetimeSec = 0.5f;
    burst.startColor = {1, 0.5f, 0, 0.8f};
    return burst;
  }
};

TEST_F(ParticleBurstTest, PlayThrowsParticlesThatFallFadeAndEnd) {
  engine::ParticleBurst& burst = addBurst();
  EXPECT_FALSE(burst.isPlaying());
  burst.play();
  ASSERT_TRUE(burst.isPlaying());
  ASSERT_EQ(burst.particles().size(), 12u);
  for (const auto& p : burst.particles()) {
    EXPECT_EQ(p.position, (engine::Vector2{2, 3}));
    const float speed = p.velocity.length();
    // The small margin allows for rounding when the speed is worked out again from its two parts.
    EXPECT_GE(speed, burst.minSpeed - 1e-4f);
    EXPECT_LE(speed, burst.maxSpeed + 1e-4f);
  }
  const float vy = burst.particles()[0].velocity.y;
  step(15);  // a quarter of a second
  ASSERT_EQ(burst.particles().size(), 12u);
  EXPECT_NEAR(burst.particles()[0].velocity.y, vy - burst.gravity * 0.25f, 1e-3f);
  // Half the lifetime of 0.5 s has passed, so the starting alpha of 0.8 is down to 0.4.
  EXPECT_NEAR(burst.colorOf(burst.particles()[0]).a, 0.4f, 0.02f) << "half faded";
  EXPECT_EQ(testing_support::drawFrame(world(), {100, 100}).commands.size(), 0u) << "no camera";
  testing_support::addCamera(world(), 50);
  EXPECT_EQ(testing_support::drawFrame(world(), {100, 100}).commands.size(), 13u) << "clear + 12";
  // This makes 31 frames, about 0.517 s, just over the lifetime.
  step(16);
  EXPECT_FALSE(burst.isPlaying());
}

TEST_F(ParticleBurstTest, PausedTimeFreezesParticlesAndStopClearsThem) {
  engine::ParticleBurst& burst = addBurst();
  burst.play();
  world().time().setTimeScale(0);
  step(60);
  ASSERT_TRUE(burst.isPlaying());
  EXPECT_EQ(burst.particles()[0].position, (engine::Vector2{2, 3}));
  burst.stop();
  EXPECT_FALSE(burst.isPlaying());
}

TEST_F(ParticleBurstTest, PlayedTwiceItStillStepsOnceAFrame) {
  engine::ParticleBurst& burst = addBurst();
  burst.play();
  burst.play();
  ASSERT_EQ(burst.particles().size(), 24u);
  step();
  // The second play adds particles to those in flight. If it also signed the burst up for a second
  // update, the age would be two frames here.
  EXPECT_FLOAT_EQ(burst.particles()[0].ageSec, static_cast<float>(kFrameSec));
}

TEST_F(ParticleBurstTest, AnInactiveBurstHoldsItsParticlesAndACopyInFlightFliesOn) {
  engine::ParticleBurst& burst = addBurst();
  burst.play();
  step();
  const engine::Vector2 held = burst.particles()[0].position;
  burst.gameObject().setActive(false);
  step(10);
  EXPECT_EQ(burst.particles()[0].position, held);
  burst.gameObject().setActive(true);
  step();
  EXPECT_NE(burst.particles()[0].position, held);

  // The copy takes over the particles with their ages and must go on by itself, without a call to
  // play.
  auto* copy = world().instantiate(burst.gameObject()).getComponent<engine::ParticleBurst>();
  ASSERT_TRUE(copy->isPlaying());
  const float age = copy->particles()[0].ageSec;
  step();
  EXPECT_FLOAT_EQ(copy->particles()[0].ageSec, age + static_cast<float>(kFrameSec));
  // Both bursts have now aged 33 frames, or 0.55 s, and are past their lifetime.
  step(30);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_FALSE(burst.isPlaying());
}

}  // namespace
