// Animation and tweens for a crowded street: many rigged fighters posed every frame.
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

engine::WorldOptions benchOptions() {
  engine::WorldOptions options;
  options.assetsDir = SIDESTRIKE_ASSETS_DIR;
  return options;
}

// Fighters walking and attacking, each on the game's own rig, controller and clips.
void animateFighters(benchmark::State& state) {
  // The order matters: the world uses the backend and the pipeline uses both, and they are
  // destroyed in reverse.
  engine::HeadlessBackend backend;
  engine::World world(backend.platform(), benchOptions());
  engine::FramePipeline frame(world, backend);
  const auto fighters = static_cast<int>(state.range(0));
  const char* attacks[] = {"AirKick", "Uppercut", "Thrust", "KaratePunch"};
  for (int i = 0; i < fighters; ++i) {
    engine::GameObject& rig = world.createObject("Rig " + std::to_string(i));
    auto& animator = rig.addComponent<engine::Animator>();
    animator.controllerPath = "Animations/Fighter";
    engine::buildRig(world, rig, "Fighter/fighter");
    // Even-numbered fighters get a speed and odd-numbered ones start an attack, so 100 fighters
    // split 50 and 50.
    if (i % 2 == 0) {
      animator.setFloat("Speed", 1);
    } else {
      animator.play(attacks[i % 4]);
    }
  }
  // Stepped once outside the timed loop, so work done only on the first frame stays out of the
  // result.
  frame.step(1.0 / 60);
  for (auto _ : state) frame.step(1.0 / 60);
  // One item is one fighter for one frame, which keeps rates comparable between different fighter
  // counts.
  state.SetItemsProcessed(state.iterations() * fighters);
}
BENCHMARK(animateFighters)->Arg(100)->Unit(benchmark::kMicrosecond);

// Interface panels sliding and popping with looping tweens.
void runTweens(benchmark::State& state) {
  engine::HeadlessBackend backend;
  engine::World world(backend.platform(), benchOptions());
  engine::FramePipeline frame(world, backend);
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    engine::GameObject& o = world.createObject("panel");
    // Both tweens share these parameters, so 10 and 5 serve as the move's values and the scale's
    // alike.
    engine::TweenParams p;
    p.x = 10;
    p.y = 5;
    p.easeType = engine::EaseType::easeInOutBack;
    // Looping keeps the tweens running however many iterations the benchmark library chooses;
    // tweens that ended would leave later frames with less to do.
    p.loopType = engine::LoopType::pingPong;
    engine::Tween::moveTo(o, p);
    engine::Tween::scaleTo(o, p);
  }
  for (auto _ : state) frame.step(1.0 / 60);
  // Each object carries two tweens, so 500 objects count as 1000 items a frame.
  state.SetItemsProcessed(state.iterations() * objects * 2);
}
BENCHMARK(runTweens)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
