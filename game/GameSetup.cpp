#include "game/GameSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/Globals.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/MenuStateScript.h"
#include "game/scenes/PlayScene.h"
#include "game/scenes/Templates.h"
#include "game/waves/MasterGenerator.h"

namespace game {
namespace {

// Stands in for the splash screen and the menu until they exist: straight to the play
// scene in timer mode.
class StraightToPlay final : public engine::Behaviour<StraightToPlay> {
 protected:
  void start() override {
    MenuAndGameStateManager::ischeckTimerMode = true;
    MenuAndGameStateManager::ischeckLevelMode = false;
    world().scenes().load(PlayScene::kBuildIndex);
  }
};

void buildPlaceholder(engine::World& world) {
  world.createObject("StraightToPlay").addComponent<StraightToPlay>();
}

}  // namespace

void registerGame(engine::World& world) {
  world.scenes().registerScene(0, "splash", buildPlaceholder);
  world.scenes().registerScene(1, "menu", buildPlaceholder);
  world.scenes().registerScene(PlayScene::kBuildIndex, "play", PlayScene::build);
  registerTemplates(world);
}

void resetGameStatics() {
  Globals::resetStatics();
  MenuAndGameStateManager::resetStatics();
  MenuStateScript::resetStatics();
  MasterGenerator::instance.reset();
}

}  // namespace game
