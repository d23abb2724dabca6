/*
 * Wires the game into an engine world and gives the host its outside view of it: scenes,
 * templates, hooks, summary values, autoplay and run state. Registration happens once per world,
 * while the summary and the run state are gathered from statics and preferences whenever they are
 * asked for. Those statics are shared by the whole process, so a fresh start needs them reset
 * before autoplay is set, as the reset clears that choice too.
 */
#include "game/GameSetup.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameHooks.h"
#include "game/core/Globals.h"
#include "game/core/PlayerProfile.h"
#include "game/core/Prefs.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/MenuStateScript.h"
#include "game/flow/TimeTrack.h"
#include "game/presentation/SpawnBackgrounds.h"
#include "game/presentation/TweenMoveHelper.h"
#include "game/rewards/DailyReward.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PlayScene.h"
#include "game/scenes/SplashScene.h"
#include "game/scenes/Templates.h"
#include "game/sdk/AnalyticsSdk.h"
#include "game/services/AdInitialization.h"
#include "game/services/AdsIds.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/ToastMessage.h"
#include "game/services/WatchVideo.h"
#include "game/waves/MasterGenerator.h"

#include <string>

namespace game {
namespace {

// The level the play scene shows, 0 anywhere else and in timer mode.
int shownLevel(engine::World& world) {
  // The static can still hold a level after the play scene is left, so the active scene is checked
  // first.
  return world.scenes().activeIndex() == PlayScene::kBuildIndex ? PlayScene::statics.shownLevel : 0;
}

// Level flags are stored under indexes from 0, and only a value of exactly 1 counts: flags 1, 1, 0
// give 2.
int unlockedLevels(engine::World& world) {
  int count = 0;
  for (int n = 0; n < MenuScene::kLevelCount; ++n)
    count += prefs::read(world, prefs::unlockLevel, n) == 1;
  return count;
}

}  // namespace

void registerGame(engine::World& world) {
  world.scenes().registerScene(SplashScene::kBuildIndex, "splash", SplashScene::build);
  world.scenes().registerScene(MenuScene::kBuildIndex, "menu", MenuScene::build);
  world.scenes().registerScene(PlayScene::kBuildIndex, "play", PlayScene::build);
  registerTemplates(world);
  connectLayerHooks(world);
  // The provider keeps a reference to the world and computes each value when it runs, so nothing
  // here is frozen at registration.
  world.addSummaryProvider([&world](std::vector<std::pair<std::string, std::string>>& out) {
    out.emplace_back("kills", std::to_string(GameStats::statics.kills));
    out.emplace_back("deaths", std::to_string(GameStats::statics.deaths));
    // The street's balance is in play while a street is up, and stored whenever it is left
    // (or was never opened this launch).
    const int streetCoin = MenuAndGameStateManager::statics.instance
                               ? Globals::statics.coin
                               : prefs::read(world, prefs::coin);
    out.emplace_back("coin", std::to_string(streetCoin));
    out.emplace_back("coins", std::to_string(prefs::read(world, prefs::coins)));
    out.emplace_back("best", std::to_string(prefs::read(world, prefs::best)));
    out.emplace_back("level", std::to_string(shownLevel(world)));
    out.emplace_back("unlocked", std::to_string(unlockedLevels(world)));
    out.emplace_back("events", std::to_string(AnalyticsSdk::instance(world).sentCount()));
  });
}

// The switch and the level live in two different statics, and the level is stored even when
// autoplay is off.
void setAutoplay(bool enabled, int level) {
  AutoPlayer::statics.enabled = enabled;
  MenuAutoPlayer::statics.level = level;
}

std::optional<ExitRequest> exitRequest() { return MenuAutoPlayer::statics.exitRequest; }

RunState runState(engine::World& world) {
  // The values follow the declaration order of RunState; swapping two neighbouring flags would
  // still compile and report the wrong mode.
  return {GameStats::statics.deaths, world.scenes().activeIndex() == PlayScene::kBuildIndex,
          MenuAndGameStateManager::statics.ischeckTimerMode,
          MenuAndGameStateManager::statics.ischeckLevelMode, Globals::statics.currentScore};
}

// Each assignment replaces a whole statics object, so a field added to one of these types is
// covered at once, but a new type with statics needs its own line here. Stored preferences and the
// hooks connected to a world are left as they are.
void resetGameStatics() {
  Globals::statics = {};
  MenuAndGameStateManager::statics = {};
  MenuStateScript::statics = {};
  MasterGenerator::statics = {};
  PlayerProfile::statics = {};
  SpawnBackgrounds::statics = {};
  TweenMoveHelper::statics = {};
  TimeTrack::statics = {};
  PlayScene::statics = {};
  GameStats::statics = {};
  AutoPlayer::statics = {};
  MenuAutoPlayer::statics = {};
  AnalyticsReporter::statics = {};
  AdsIds::statics = {};
  AdInitialization::statics = {};
  WatchVideo::statics = {};
  ToastMessage::statics = {};
  DailyReward::statics = {};
}

}  // namespace game
