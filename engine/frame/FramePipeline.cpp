#include "engine/frame/FramePipeline.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/frame/Backend.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/SpritePlan.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/SequenceRunner.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <memory>

namespace engine {

// One frame, in order. Later phases see what earlier ones did: animation poses bones
// after every update and sequence has run, and tweens, which come after it, win where
// both drive the same transform.
const FramePipeline::Phase FramePipeline::kPhases[FramePipeline::kPhaseCount] = {
    {"time", &FramePipeline::advanceTime},
    {"physics", &FramePipeline::stepPhysics},
    {"input", &FramePipeline::dispatchInput},
    {"start", &FramePipeline::startComponents},
    {"update", &FramePipeline::updateComponents},
    {"sequences and delayed calls", &FramePipeline::resumeSequencesAndDelayedCalls},
    {"animation", &FramePipeline::advanceAnimation},
    {"tweens", &FramePipeline::advanceTweens},
    {"particles", &FramePipeline::advanceParticles},
    {"end of frame", &FramePipeline::endFrame},
    {"audio", &FramePipeline::updateAudio},
    {"render", &FramePipeline::render},
};

std::span<const FramePipeline::Phase> FramePipeline::phases() { return kPhases; }

FramePipeline::FramePipeline(World& world, Backend& backend)
    : world_(world),
      backend_(backend),
      physics_(world.addSystem(std::make_unique<PhysicsWorld>())),
      input_(world.addSystem(std::make_unique<Input>(world, physics_))),
      animation_(world.addSystem(std::make_unique<AnimationSystem>())),
      tweens_(world.addSystem(std::make_unique<TweenSystem>(world))),
      particles_(world.addSystem(std::make_unique<ParticleSimulation>())),
      audio_(world.addSystem(std::make_unique<AudioSystem>())),
      drawLayers_(world.addSystem(std::make_unique<DrawLayers>(world))),
      spritePlan_(world.addSystem(std::make_unique<SpritePlan>())),
      worldRenderer_(world.addSystem(std::make_unique<WorldRenderer>(drawLayers_))),
      ui_(world.addSystem(std::make_unique<UiSystem>(world, drawLayers_, input_))) {
  backend_.attach(*this);
}

void FramePipeline::step(double realDtSec) {
  using Clock = std::chrono::steady_clock;
  frameRealDtSec_ = realDtSec;
  Clock::time_point begin = Clock::now();
  double* spent = lastPhaseMs_.data();
  for (const Phase& phase : kPhases) {
    (this->*phase.run)();
    const Clock::time_point end = Clock::now();
    *spent++ = std::chrono::duration<double, std::milli>(end - begin).count();
    begin = end;
  }
}

// dt = min(real dt, 1/3 s) x time scale; the unscaled dt is kept too.
void FramePipeline::advanceTime() { world_.time().advance(frameRealDtSec_); }

// Sub-steps of at most 1/60 s, each delivering its contacts before the next moves on: a
// handler that stops a body stops it where it touched, however long the frame.
void FramePipeline::stepPhysics() {
  world_.time().runFixedSteps([this](double stepSec) { physics_.step(stepSec); });
}

void FramePipeline::dispatchInput() { input_.dispatch(); }

void FramePipeline::startComponents() { world_.startComponents(); }

void FramePipeline::updateComponents() { world_.updateComponents(); }

void FramePipeline::resumeSequencesAndDelayedCalls() {
  world_.sequences().resumeDue();
  world_.delayedCalls().fireDue();
}

void FramePipeline::advanceAnimation() { animation_.advance(world_.time().deltaTime()); }

void FramePipeline::advanceTweens() {
  tweens_.advance(world_.time().deltaTime(), world_.time().unscaledDeltaTime());
}

void FramePipeline::advanceParticles() { particles_.advance(world_.time().deltaTime()); }

void FramePipeline::endFrame() {
  // A scene load replaces the scene at the end of this frame, and the new one starts only
  // in the next: this frame's picture is the old scene's (with whatever it showed for the
  // load, a loading panel), and the new scene is first drawn once it has started.
  if (world_.scenes().hasPendingLoad()) {
    render();
    skipRender_ = true;
  }
  world_.endFrame();
  input_.endFrame();
}

void FramePipeline::updateAudio() { audio_.update(world_.time().unscaledDeltaTime()); }

// Headless runs have no renderer and skip building the picture altogether.
void FramePipeline::render() {
  if (skipRender_) {
    skipRender_ = false;
    return;
  }
  FrameRenderer* renderer = backend_.renderer();
  if (!renderer) return;
  DrawList list;
  if (const std::uint64_t loads = world_.scenes().loadCount(); loads != renderedLoads_) {
    renderedLoads_ = loads;
    renderer->sceneLoaded();
  }
  drawLayers_.build(list, renderer->beginFrame());
  renderer->expect(spritePlan_.current());
  renderer->draw(list);
}

}  // namespace engine
