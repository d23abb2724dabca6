#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/flow/MenuAndGameStateManager.h"

#include <memory>

namespace bench_support {

// The street in timer mode, headless with seed 42, loaded the way the scenario tests load
// it, with the fighter standing or played by the game's own autoplay; the game's statics
// are reset before and after.
class StreetWorld {
 public:
  explicit StreetWorld(bool autoplay = false) {
    game::resetGameStatics();
    game::MenuAndGameStateManager::statics.ischeckTimerMode = true;
    game::setAutoplay(autoplay);
    engine::WorldOptions options;
    options.seed = 42;
    options.assetsDir = SIDESTRIKE_ASSETS_DIR;
    world_ = std::make_unique<engine::World>(backend_.platform(), options);
    frame_ = std::make_unique<engine::FramePipeline>(*world_, backend_);
    game::registerGame(*world_);
    world_->scenes().loadNow(2);
  }
  ~StreetWorld() {
    frame_.reset();
    world_.reset();
    game::resetGameStatics();
  }
  StreetWorld(const StreetWorld&) = delete;
  StreetWorld& operator=(const StreetWorld&) = delete;

  engine::World& world() { return *world_; }
  engine::FramePipeline& frame() { return *frame_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) frame_->step(1.0 / 60);
  }

 private:
  engine::HeadlessBackend backend_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::FramePipeline> frame_;
};

}  // namespace bench_support
