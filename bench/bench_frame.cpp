// One frame of the engine with many objects whose sequences wait a frame in a loop.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

namespace {

// Each object costs one plain update and one sequence resumption a frame, so the figure covers
// both ways the engine calls into a behaviour.
class FrameWaiter final : public engine::Behaviour<FrameWaiter> {
 public:
  long ticks = 0;

 protected:
  void start() override { startSequence("wait", loop()); }
  void update() override { ++updates_; }

 private:
  // Never finishes by itself: the co_await hands control back on every pass, and without it the
  // first resumption would spin forever.
  engine::Sequence loop() {
    while (true) {
      ++ticks;
      co_await engine::nextFrame();
    }
  }
  long updates_ = 0;
};

void frameWithWaitingSequences(benchmark::State& state) {
  // Declared before the world and the pipeline, which are built on it, so it is destroyed after
  // both.
  engine::HeadlessBackend backend;
  engine::World world(backend.platform(), {});
  engine::FramePipeline frame(world, backend);
  const auto objects = static_cast<int>(state.range(0));
  world.scenes().registerScene("bench", [objects](engine::World& w) {
    for (int i = 0; i < objects; ++i) w.createObject("o").addComponent<FrameWaiter>();
  });
  world.scenes().loadNow("bench");
  frame.step(1.0 / 60);  // starts run, sequences begin
  for (auto _ : state) frame.step(1.0 / 60);
  // With 2000 objects, one timed frame counts as 2000 items.
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(frameWithWaitingSequences)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
