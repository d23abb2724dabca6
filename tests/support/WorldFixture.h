#pragma once

#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/SequenceRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testing_support {

// A headless world and its frame pipeline, stepped in frames of 1/60 s.
class WorldFixture : public ::testing::Test {
 protected:
  static constexpr double kFrameSec = 1.0 / 60.0;

  // The world is made on first use, so a subclass's options() takes effect.
  WorldFixture() = default;

  virtual engine::WorldOptions options() {
    engine::WorldOptions o;
    o.seed = 42;
    o.assetsDir = SIDESTRIKE_ASSETS_DIR;
    return o;
  }

  engine::World& world() {
    if (!world_) {
      world_ = std::make_unique<engine::World>(backend_.platform(), options());
      frame_ = std::make_unique<engine::FramePipeline>(*world_, backend_);
    }
    return *world_;
  }
  engine::FramePipeline& frame() {
    world();
    return *frame_;
  }
  engine::HeadlessPlatform& platform() { return backend_.headlessPlatform(); }
  // What the world's audio played, recorded by the headless backend.
  engine::HeadlessAudioDevice& audioDevice() {
    world();
    return backend_.audioDevice();
  }

  void step(int frames = 1, double frameSec = kFrameSec) {
    for (int i = 0; i < frames; ++i) frame().step(frameSec);
  }
  // Builds a scene from `builder` and loads it at once.
  void loadScene(std::function<void(engine::World&)> builder) {
    world().scenes().registerScene("test", std::move(builder));
    world().scenes().loadNow("test");
  }

  engine::HeadlessBackend backend_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::FramePipeline> frame_;
};

}  // namespace testing_support
