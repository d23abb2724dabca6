#pragma once

#include "engine/animation/Animator.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/physics/Body.h"
#include "engine/scene/Resources.h"
#include "game/GameSetup.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/MenuStateScript.h"
#include "game/waves/MasterGenerator.h"
#include "game/waves/NpcGenerator.h"
#include "support/WorldFixture.h"

#include <functional>
#include <string>

namespace testing_support {

// The real play scene, headless, in timer mode unless a test says otherwise.
class PlaySceneFixture : public WorldFixture {
 protected:
  using CharacterController = game::CharacterController;
  using Manager = game::MenuAndGameStateManager;

  void SetUp() override {
    game::resetGameStatics();
    Manager::ischeckTimerMode = true;
    configure();
    game::registerGame(world());
    world().scenes().loadNow(2);
    step();
  }
  void TearDown() override { game::resetGameStatics(); }
  // Runs before the scene loads: set modes and preferences here.
  virtual void configure() {}

  CharacterController& player() { return *game::Globals::player; }
  game::MasterGenerator& director() { return *game::MasterGenerator::instance; }
  game::NpcGenerator& spawner(int side) {
    return side == 1 ? *player().leftGenerator : *player().rightGenerator;
  }

  // What command 0 does to start a run, without waiting for the controller.
  void startRun() {
    if (Manager::leftGen) Manager::leftGen->setActive(true);
    if (Manager::rightGen) Manager::rightGen->setActive(true);
    player().isStarted = true;
    Manager::state = -1;
  }
  // No more waves: the director has nothing to send.
  void silenceWaves() {
    director().waveStrings = {};
    director().waveString.clear();
  }
  // One enemy of the spawner on `spawnerSide` (1 left, -1 right), `distance` units from
  // the player, at the front of its column, as the director would create it.
  CharacterController& placeEnemy(int spawnerSide, float distance) {
    game::NpcGenerator& s = spawner(spawnerSide);
    s.count = 0;  // starts a new front
    const float n = (distance - 100) / 12.5f;
    director().createEnemy(s, n, spawnerSide == 1 ? -1.0f : 1.0f);
    return *s.lastNpc->getComponent<CharacterController>();
  }
  void tap(int command) { Manager::doJob(world(), command); }
  // Steps until `done` holds (at most `maxFrames`); returns the frames stepped.
  int stepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return i;
      step();
    }
    return maxFrames;
  }
  float playerX() { return player().transform().position().x; }
  const std::vector<engine::HeadlessAudioDevice::Play>& plays() { return audioDevice().plays(); }
};

}  // namespace testing_support
