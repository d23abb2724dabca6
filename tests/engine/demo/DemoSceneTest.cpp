/*
 * Loads the demo scene into a headless world and checks what a player would notice: the punch with
 * its sound, sparks and counter, the pose of the arm, and the hop. The constructor registers the
 * scene, loads it and runs one frame, so each test starts one frame into the clip. From there the
 * tests step frames and read the objects back by name.
 */
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/demo/DemoScene.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

#include <cmath>

namespace {

class DemoSceneTest : public testing_support::WorldFixture {
 protected:
  DemoSceneTest() {
    engine::DemoScene::registerIn(world());
    world().scenes().loadNow("demo");
    step();
  }
};

TEST_F(DemoSceneTest, TheClipEventPlaysTheSoundThrowsSparksAndCounts) {
  auto& sparks = *world().find("fist")->getComponent<engine::ParticleBurst>();
  EXPECT_FALSE(sparks.isPlaying());
  // With the constructor's frame this makes 51 frames of 1/60 s, or 0.85 s.
  step(50);  // past the strike at 0.75 s
  EXPECT_TRUE(sparks.isPlaying());
  EXPECT_EQ(world().find("Counter")->getComponent<engine::TextMesh>()->text, "Strikes: 1");
  EXPECT_EQ(audioDevice().plays().size(), 1u);
  EXPECT_TRUE(platform().logLines().empty()) << platform().logLines().front();
}

TEST_F(DemoSceneTest, TheClipPosesTheArm) {
  // Half a second in, the clip has the upper arm wound back to its key of -150 degrees.
  step(29);
  const float degrees = world().find("armUpper")->transform().localEulerAngles().z;
  // An angle may come back as 210 for -150. Taking the remainder by 360 makes both count as equal:
  // 210 + 150 = 360 leaves 0.
  EXPECT_NEAR(std::remainder(degrees + 150.0f, 360.0f), 0.0f, 1.0f) << degrees;
}

TEST_F(DemoSceneTest, TappingThePanelButtonThrowsTheFigureUpAndItLandsWhereItStood) {
  engine::GameObject* button = world().find("HopButton");
  engine::GameObject* figure = world().find("Figure");
  const engine::Vector2 buttonCenter =
      button->getComponent<engine::RectTransform>()->screenRect().center();
  const float groundY = figure->transform().position().y;
  frame().input().pushTap(buttonCenter);
  step(2);
  const float early = figure->transform().position().y;
  EXPECT_GT(early, groundY + 2);
  // A tap mid-hop leaves the hop running rather than lifting the figure again.
  step(10);
  const float falling = figure->transform().position().y;
  EXPECT_LT(falling, early);
  frame().input().pushTap(buttonCenter);
  step();
  EXPECT_LT(figure->transform().position().y, early);
  // Long enough for the hop to end, so the figure must be back at its exact starting height with
  // no tween left on it.
  step(70);
  EXPECT_FLOAT_EQ(figure->transform().position().y, groundY);
  EXPECT_FALSE(engine::Tween::isTweening(*figure));
}

}  // namespace
