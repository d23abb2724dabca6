#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/demo/DemoScene.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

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
  step(50);  // past the strike at 0.75 s
  EXPECT_TRUE(sparks.isPlaying());
  EXPECT_EQ(world().find("Counter")->getComponent<engine::TextMesh>()->text, "Strikes: 1");
  ASSERT_NE(world().system<engine::AudioSystem>().headlessDevice(), nullptr);
  EXPECT_EQ(world().system<engine::AudioSystem>().headlessDevice()->plays().size(), 1u);
  EXPECT_TRUE(platform().logLines().empty()) << platform().logLines().front();
}

TEST_F(DemoSceneTest, TappingThePanelButtonMakesTheFigureHop) {
  engine::GameObject* button = world().find("HopButton");
  engine::GameObject* figure = world().find("Figure");
  const float groundY = figure->transform().position().y;
  world().input().pushTap(button->getComponent<engine::RectTransform>()->screenRect().center());
  step(20);
  EXPECT_GT(figure->transform().position().y, groundY + 1);
  step(40);
  EXPECT_FLOAT_EQ(figure->transform().position().y, groundY);
}

}  // namespace
