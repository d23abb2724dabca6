/*
 * Fills the hook tables of the fight, waves, ads, menu, run and splash with lambdas, so that code
 * raising a hook need not know who answers it. Control flows up through event hooks such as a kill
 * or a fall, while query hooks such as the level target return a value to the asker. Lambdas that
 * need the world capture it by reference, so it must outlive them; the others read the shared
 * statics at call time and so follow whichever manager or director is current.
 */
#include "game/GameHooks.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "game/combat/FightHooks.h"
#include "game/core/Prefs.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/MenuHooks.h"
#include "game/flow/MenuStateScript.h"
#include "game/flow/RunHooks.h"
#include "game/online/CloudSave.h"
#include "game/online/LeaderboardPanel.h"
#include "game/online/RunRecorder.h"
#include "game/presentation/FighterDressing.h"
#include "game/presentation/SplashHooks.h"
#include "game/services/AdHooks.h"
#include "game/waves/MasterGenerator.h"
#include "game/waves/WaveHooks.h"

#include <optional>
#include <string>

namespace game {
namespace {

using Manager = MenuAndGameStateManager;

// The run's controller keeps the score, the coins and the level; the director knows the
// enemies on the street.
void connectFight(engine::World& world) {
  FightHooks& fight = FightHooks::of(world);
  fight.enemyKilled = [&world] { Manager::increaseScore(world); };
  fight.coinsEarned = [](int coins) { Manager::gainCoin(coins); };
  // Either spawner may be missing, so each is tested on its own before it is switched off.
  fight.playerStruck = [] {
    if (Manager::statics.leftGen) Manager::statics.leftGen->setActive(false);
    if (Manager::statics.rightGen) Manager::statics.rightGen->setActive(false);
  };
  fight.playerFallen = [&world] { Manager::gameOver(world); };
  fight.levelMode = [] { return Manager::statics.ischeckLevelMode; };
  // Gives no target without a manager or when the level index falls outside the table: with three
  // entries, 0 to 2 give a target and 3 gives nullopt.
  fight.levelTarget = []() -> std::optional<int> {
    const Manager* manager = Manager::statics.instance.get();
    const int level = Manager::statics.nextLevelCounter;
    if (!manager || level < 0 || level >= static_cast<int>(manager->LevelsEnemiesCounter.size()))
      return std::nullopt;
    return manager->LevelsEnemiesCounter[static_cast<std::size_t>(level)];
  };
  // The list is returned by value, so a caller can walk it while the director's own list changes;
  // without a director it is empty.
  fight.enemiesOnStreet = [] {
    const MasterGenerator* director = MasterGenerator::statics.instance.get();
    return director ? director->goList : std::vector<engine::Ref<engine::GameObject>>{};
  };
  fight.levelWon = [&world] { Manager::levelWon(world); };
}

void connectWaves(engine::World& world) {
  WaveHooks::of(world).levelPlayed = []() -> std::optional<int> {
    if (!Manager::statics.ischeckLevelMode) return std::nullopt;
    return MenuStateScript::statics._levelSelectednum;
  };
}

// The menu shows the stored balance and dresses its figures in the colour shown.
void connectMenu(engine::World& world) {
  // The balance is read from the preferences when the hook runs, and nothing happens if no menu or
  // coin text exists.
  AdHooks::of(world).menuCoinsPaid = [&world] {
    if (MenuStateScript* menu = MenuStateScript::statics.instance.get()) {
      if (menu->coinText) menu->coinText->text = std::to_string(prefs::read(world, prefs::coins));
    }
  };
  MenuHooks::of(world).colourShown = [&world] {
    for (CharacterColorChangeSCript* paint : world.findObjectsOfType<CharacterColorChangeSCript>())
      paint->changeColor();
  };
}

// The online client records the timer-mode runs and shows the leaderboard; the splash waits
// for the cloud save's first answer.
void connectOnline(engine::World& world) {
  RunHooks& run = RunHooks::of(world);
  run.runBegan = [&world] { RunRecorder::runBegan(world); };
  run.runEnded = [&world] { RunRecorder::runEnded(world); };
  run.runLeft = [&world] { RunRecorder::runLeft(world); };
  run.leaderboardAsked = [&world] { LeaderboardPanel::showBoard(world); };
  SplashHooks::of(world).launchSettled = [&world] { return CloudSave::get(world).launchSettled(); };
}

}  // namespace

void connectLayerHooks(engine::World& world) {
  connectFight(world);
  connectWaves(world);
  connectMenu(world);
  connectOnline(world);
}

}  // namespace game
