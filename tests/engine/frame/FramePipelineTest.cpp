#include "engine/animation/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/Backend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"

#include "engine/animation/AnimationTestAssets.h"
#include "engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

constexpr double kFrameSec = 1.0 / 60;

// A world and its pipeline on the headless backend, for tests that need two at once.
struct Stage {
  explicit Stage(const std::filesystem::path& assetsDir)
      : world(backend.platform(), WorldOptions{1, {}, assetsDir, {}}), frame(world, backend) {}
  void step(int frames) {
    for (int i = 0; i < frames; ++i) frame.step(kFrameSec);
  }
  HeadlessBackend backend;
  World world;
  FramePipeline frame;
};

// An object whose clip turns its child "arm" from 0 to 90 degrees in a second, looping.
GameObject& swingingArm(World& world) {
  GameObject& root = world.createObject("Figure");
  world.createObject("arm", &root);
  root.addComponent<Animator>().controllerPath = "Anim/Arm";
  return root;
}

TEST(FramePipelineTest, TweensRunAfterAnimationWhicheverWasTouchedFirst) {
  animation_testing::TempAssets assets;
  assets.write("Anim/swing.clip.json", R"({ "length": 1,
    "tracks": [ { "target": "arm", "property": "rotation",
                  "keys": [ { "t": 0, "v": 0 }, { "t": 1, "v": 90 } ] } ] })");
  assets.write("Anim/Arm.controller.json", R"({ "defaultState": "swing",
    "states": [ { "name": "swing", "clip": "Anim/swing", "loop": true } ] })");
  TweenParams toThirty;
  toThirty.z = 30;
  toThirty.easeType = EaseType::linear;

  for (const bool tweenFirst : {true, false}) {
    Stage stage(assets.dir());
    // Systems used to come into being on first use and run in that order.
    if (tweenFirst) Tween::rotateTo(stage.world.createObject("early"), toThirty);
    GameObject& arm = *swingingArm(stage.world).findChild("arm");
    Tween::rotateTo(arm, toThirty);
    stage.step(30);
    // The tween begins on the first frame from the clip's 1.5 degrees, and has the last
    // word every frame: halfway to 30 after half a second, where the clip alone says 45.
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 1.5f + 28.5f * 0.5f, 1e-3f)
        << (tweenFirst ? "tween touched first" : "animator touched first");
  }
}

// Records what the render phase hands it.
class RecordingBackend final : public Backend, FrameRenderer {
 public:
  Platform& platform() override { return platform_; }
  void attach(FramePipeline& /*frame*/) override {}
  bool pollEvents(FramePipeline& /*frame*/) override { return true; }
  double frameDeltaSec(World& /*world*/) override { return kFrameSec; }
  FrameRenderer* renderer() override { return this; }
  Vector2i beginFrame() override { return {200, 100}; }
  void draw(const DrawList& list) override { drawn.push_back(list); }

  std::vector<DrawList> drawn;

 private:
  HeadlessPlatform platform_;
};

int quadCount(const DrawList& list) {
  int quads = 0;
  for (const auto& command : list.commands) quads += command.kind == DrawList::Command::Kind::quad;
  return quads;
}

// Paints its sprite when it starts, so a picture shows whether the scene had started.
class PaintOnStart final : public Behaviour<PaintOnStart> {
 protected:
  void start() override { gameObject().getComponent<SpriteRenderer>()->color = {1, 0, 0, 1}; }
};

TEST(FramePipelineTest, TheRenderPhaseDrawsEachFrameAsItEndedAndANewSceneOnceStarted) {
  RecordingBackend backend;
  World world(backend.platform(), {});
  FramePipeline frame(world, backend);
  world.scenes().registerScene("two sprites", [](World& w) {
    testing_support::addCamera(w, 5);
    testing_support::addSprite(w, "left", {-2, 0, 0}, Color::white());
    testing_support::addSprite(w, "right", {2, 0, 0}, Color::white());
  });
  world.scenes().registerScene("one sprite", [](World& w) {
    testing_support::addCamera(w, 5);
    testing_support::addSprite(w, "middle", {0, 0, 0}, Color::white())
        .gameObject()
        .addComponent<PaintOnStart>();
  });
  world.scenes().loadNow("two sprites");

  frame.step(kFrameSec);
  ASSERT_EQ(backend.drawn.size(), 1u);
  EXPECT_EQ(quadCount(backend.drawn[0]), 2);
  // A scene load happens at the end of the frame: that frame's picture is still the old
  // scene, as it ended (what it shows for the load, a loading panel, is seen) ...
  world.scenes().load("one sprite");
  world.find("left")->getComponent<SpriteRenderer>()->color = {0, 0, 1, 1};
  frame.step(kFrameSec);
  ASSERT_EQ(backend.drawn.size(), 2u);
  ASSERT_EQ(quadCount(backend.drawn[1]), 2);
  EXPECT_EQ(backend.drawn[1].commands.back().quad.color.b, 1) << "drawn as the frame ended";
  // ... and the new scene is first drawn once it has started.
  frame.step(kFrameSec);
  ASSERT_EQ(backend.drawn.size(), 3u);
  ASSERT_EQ(quadCount(backend.drawn[2]), 1);
  for (const auto& command : backend.drawn[2].commands) {
    if (command.kind == DrawList::Command::Kind::quad) {
      EXPECT_EQ(command.quad.color, (Color{1, 0, 0, 1})) << "drawn before its start step";
    }
  }
}

TEST(FramePipelineTest, SystemsComeOnlyFromThePipelineAndOnlyOnce) {
  HeadlessBackend backend;
  World world(backend.platform(), {});
  EXPECT_THROW(world.system<PhysicsWorld>(), std::logic_error) << "no pipeline yet";
  FramePipeline frame(world, backend);
  EXPECT_EQ(&world.system<Input>(), &frame.input());
  EXPECT_THROW(FramePipeline(world, backend), std::logic_error) << "a second pipeline";
}

}  // namespace
