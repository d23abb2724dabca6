#pragma once

#include "engine/animation/Animator.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSetup.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/MenuStateScript.h"
#include "game/rewards/DailyReward.h"
#include "game/waves/MasterGenerator.h"
#include "game/waves/NpcGenerator.h"
#include "support/WorldFixture.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace testing_support {

// The real play scene, headless, in timer mode unless a test says otherwise. A way home
// finds the daily reward already shown this launch.
class PlaySceneFixture : public WorldFixture {
 protected:
  using CharacterController = game::CharacterController;
  using Manager = game::MenuAndGameStateManager;

  void SetUp() override {
    game::resetGameStatics();
    game::DailyReward::statics.shownThisLaunch = true;
    Manager::statics.ischeckTimerMode = true;
    configure();
    game::registerGame(world());
    world().scenes().loadNow(2);
    step();
  }
  void TearDown() override { game::resetGameStatics(); }
  // Runs before the scene loads: set modes and preferences here.
  virtual void configure() {}

  CharacterController& player() { return *game::Globals::statics.player; }
  game::MasterGenerator& director() { return *game::MasterGenerator::statics.instance; }
  // The player's two columns are the side spawners.
  game::NpcGenerator& spawner(int side) {
    return static_cast<game::NpcGenerator&>(side == 1 ? *player().leftGenerator
                                                      : *player().rightGenerator);
  }

  // What command 0 does to start a run, without waiting for the controller.
  void startRun() {
    if (Manager::statics.leftGen) Manager::statics.leftGen->setActive(true);
    if (Manager::statics.rightGen) Manager::statics.rightGen->setActive(true);
    player().isStarted = true;
    Manager::statics.state = -1;
  }
  // No more waves: the director has nothing to send.
  void silenceWaves() {
    director().waveStrings = {};
    director().waveString.clear();
  }
  // A run under way on an empty street, one frame in: enemies come only where a test puts
  // them.
  void startQuietRun() {
    startRun();
    silenceWaves();
    step();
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

  // Where a piece of the interface is on screen: a canvas rect's centre, or a world
  // object's position seen through the "UI Camera".
  engine::Vector2 onScreen(engine::GameObject& piece) {
    if (auto* rect = piece.getComponent<engine::RectTransform>())
      return rect->screenRect().center();
    auto* uiCamera = world().find("UI Camera")->getComponent<engine::Camera>();
    return uiCamera->worldToScreen(piece.transform().position().xy(), platform().screenSize());
  }
  // A finger on the piece, delivered on the next frame.
  void tapOn(engine::GameObject& piece) { frame().input().pushTap(onScreen(piece)); }
  // The active interface object `name` under the active object `parent`.
  engine::GameObject& piece(const char* parent, const char* name) {
    engine::GameObject* root = world().find(parent);
    engine::GameObject* found = root ? root->findChild(name) : nullptr;
    if (!found) throw std::runtime_error(std::string("no ") + parent + "/" + name);
    return *found;
  }
  // Home leads to the main menu; from there back into the street as a player goes: the
  // timer-mode button, or in level mode the button of the level to play next.
  void playFromTheMenu() {
    if (world().scenes().activeIndex() != 1) return;
    step(30);  // the menu's pages slide in
    if (Manager::statics.ischeckLevelMode) {
      tapOn(*world().find("LEVELSTab"));
      step(30);
      tapOn(
          *world().find(("Level" + std::to_string(Manager::statics.nextLevelCounter + 1)).c_str()));
    } else {
      tapOn(*world().find("TimerMode"));
    }
    step(3);
  }
  // An enemy walks into the standing player; steps until the game-over panel is up.
  void dieAndWaitForGameOver() {
    placeEnemy(-1, 10);
    stepUntil([&] { return Manager::statics.instance->gameOverpanel->activeSelf(); }, 400);
  }
  const engine::HeadlessAudioDevice::Plays& plays() { return audioDevice().plays(); }
};

}  // namespace testing_support
