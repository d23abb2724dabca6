#include "game/GameSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/MenuStateScript.h"
#include "game/presentation/FighterDressing.h"
#include "game/presentation/SpawnBackgrounds.h"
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
  world.addSummaryProvider([&world](std::vector<std::pair<std::string, std::string>>& out) {
    out.emplace_back("kills", std::to_string(GameStats::kills));
    out.emplace_back("deaths", std::to_string(GameStats::deaths));
    out.emplace_back("coin", std::to_string(Globals::coin));
    out.emplace_back("coins", std::to_string(prefs::read(world, prefs::coins)));
    out.emplace_back("best", std::to_string(prefs::read(world, prefs::best)));
  });
}

void setAutoplay(bool enabled) { AutoPlayer::enabled = enabled; }

void resetGameStatics() {
  Globals::resetStatics();
  MenuAndGameStateManager::resetStatics();
  MenuStateScript::resetStatics();
  MasterGenerator::instance.reset();
  PlayerProfile::resetStatics();
  SpawnBackgrounds::countBg = 0;
  GameStats::kills = 0;
  GameStats::deaths = 0;
  AutoPlayer::enabled = false;
}

}  // namespace game
