// The logic of one play-scene frame (no drawing), headless with a fixed seed: early in a
// run, and late in one with a street full of corpses and the hardest waves walking.
#include "engine/animation/Animator.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/waves/MasterGenerator.h"
#include "game/waves/NpcGenerator.h"
#include "game/waves/WaveScripts.h"

#include "StreetWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using game::CharacterController;
using game::Globals;
using game::MasterGenerator;
using game::MenuAndGameStateManager;
using game::NpcGenerator;

// Frames measured per repetition: the walking wave reaches the player in about 100.
constexpr int kMeasuredFrames = 60;
constexpr int kRepetitions = 10;

// The play scene loaded the way the scenario tests load it.
class PlayWorld : public bench_support::StreetWorld {
 public:
  PlayWorld() { step(); }

  CharacterController& player() { return *Globals::statics.player; }
  MasterGenerator& director() { return *MasterGenerator::statics.instance; }
  // The player's two columns are the side spawners.
  NpcGenerator& spawner(int side) {
    return static_cast<NpcGenerator&>(side == 1 ? *player().leftGenerator
                                                : *player().rightGenerator);
  }

  // What the first tap does to start a run.
  void startRun() {
    if (MenuAndGameStateManager::statics.leftGen)
      MenuAndGameStateManager::statics.leftGen->setActive(true);
    if (MenuAndGameStateManager::statics.rightGen)
      MenuAndGameStateManager::statics.rightGen->setActive(true);
    player().isStarted = true;
    MenuAndGameStateManager::statics.state = -1;
  }
  // Both columns made and on the street.
  bool waveWalking() {
    NpcGenerator& left = spawner(1);
    NpcGenerator& right = spawner(-1);
    return !left.ongoingBatch && !right.ongoingBatch && left.count + right.count > 0;
  }
  bool stepUntilWalking(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (waveWalking()) return true;
      step();
    }
    return waveWalking();
  }
};

// A kill as the player's strike makes one: the strike's animation chosen (the enemy falls
// with its _GotHit clip and then holds that pose, as corpses do), collider off, stopper
// gone, death, standstill. Without a chosen strike the corpse would stand in the looping
// halt clip and be posed again every frame, which no corpse of the game does.
void strikeDown(engine::World& world, CharacterController& enemy) {
  Globals::getHitString(world, *Globals::statics.player);
  if (engine::BoxCollider* own = enemy.bodyCollider()) own->setEnabled(false);
  if (engine::GameObject* stopper = enemy.gameObject().findChild("stopper")) {
    world.destroy(*stopper);
  }
  enemy.gotHit();
  if (engine::Body* body = enemy.body()) body->velocity = {0, 0};
  enemy.state = 4;
}

void measureFrames(benchmark::State& state, PlayWorld& play) {
  for (auto _ : state) play.step();
  // The measured frames must still be of the scene set up, not of a game over.
  if (!play.waveWalking() || Globals::statics.ending)
    state.SkipWithError("the wave stopped walking");
}

void earlyRunFrame(benchmark::State& state) {
  PlayWorld play;
  play.startRun();
  if (!play.stepUntilWalking()) state.SkipWithError("no first wave");
  measureFrames(state, play);
}
BENCHMARK(earlyRunFrame)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void thousandCorpsesHardWaveFrame(benchmark::State& state) {
  constexpr int kCorpses = 1000;
  PlayWorld play;
  play.startRun();
  // The director waits while the street is set; the wave is sent by hand below.
  play.director().waveStrings = {};
  play.director().waveString.clear();
  play.step();

  for (int i = 0; i < kCorpses; ++i) {
    const int side = i % 2 == 0 ? 1 : -1;
    play.director().createEnemy(play.spawner(side), 1, side == 1 ? -1.0f : 1.0f);
  }
  play.step();
  // Collected first: each kill spawns a word into the object list.
  std::vector<engine::Ref<CharacterController>> enemies;
  for (const auto& object : play.world().objects()) {
    if (object->name() != "npc") continue;
    if (auto* enemy = object->getComponent<CharacterController>()) enemies.emplace_back(*enemy);
  }
  int corpses = 0;
  for (const auto& enemy : enemies) {
    if (!enemy) continue;
    strikeDown(play.world(), *enemy);
    ++corpses;
  }
  play.step(120);  // the kill words fade, the corpses darken
  for (const auto& enemy : enemies) {
    if (enemy && enemy->anim && !enemy->anim->currentStateName().ends_with("_GotHit")) {
      state.SkipWithError("a corpse is not lying in its fall");
      break;
    }
  }

  Globals::statics.difficulty = 6;
  const auto& hardest = game::WaveScripts::endless()[game::WaveScripts::listFor(6)];
  play.director().waveStrings[static_cast<std::size_t>(game::WaveScripts::listFor(6))] = hardest;
  play.director().waveString = hardest.front();
  play.director().sendWave(false);
  if (corpses != kCorpses || !play.stepUntilWalking()) state.SkipWithError("street not set");
  measureFrames(state, play);
  state.counters["objects"] = static_cast<double>(play.world().objects().size());
}
BENCHMARK(thousandCorpsesHardWaveFrame)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
