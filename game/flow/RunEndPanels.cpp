/*
 * Closes a run, lost or won, and tells the rest of the game whether a panel is holding it up.
 * gameOver stores the results, fills the panel for the current mode and leaves the state at
 * gameOver, from which play restarts. levelWon pays the reward, moves the level counter on and
 * leaves the state at ready. Both work on the manager's statics and tolerate a missing manager
 * instance, in which case the counts and stored values still change but no panel is shown.
 */
#include "game/flow/RunEndPanels.h"

#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiText.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/EarningsKeeper.h"
#include "game/flow/ManagerState.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/RunHooks.h"
#include "game/flow/RunReport.h"
#include "game/flow/SceneRefs.h"

#include <string>

namespace game {
namespace {

auto& statics = MenuAndGameStateManager::statics;

// Levels are numbered 0 to 49, so a counter of 50 means the last one has been won.
constexpr int kLevels = 50;

}  // namespace

void RunEndPanels::gameOver(engine::World& world) {
  Globals::statics.gameCount += 1;
  GameStats::statics.deaths += 1;
  // The opening clips run this animator at 3.5; without the reset the game-over clip would play
  // just as fast.
  if (statics.animator) statics.animator->speed = 1;
  if (statics.ischeckTimerMode) prefs::write(world, prefs::best, Globals::statics.bestScore);
  prefs::write(world, prefs::coin, Globals::statics.coin);
  if (statics.animator) statics.animator->play("gameOver");
  MenuAndGameStateManager* m = statics.instance.get();
  if (statics.ischeckLevelMode) report("Level_Failed", std::to_string(statics.nextLevelCounter));
  if (statics.ischeckTimerMode)
    report("Level_Failed_Survival", std::to_string(Globals::statics.bestScore));
  if (statics.ischeckLevelMode && m) {
    setActive(m->gameOverpanelcheck[0], true);
    setActive(m->gameOverpanelcheck[1], false);
  }
  if (m && m->gameEndscore)
    m->gameEndscore->text = "Score " + std::to_string(Globals::statics.currentScore);
  // Reads the new-best flag before showTimerModeEnd clears it; in the other order the mark would
  // not appear.
  if (m) setActive(m->gameEndnewBest, statics.ischeckTimerMode && m->ischeckBestScore);
  if (statics.ischeckTimerMode && m) showTimerModeEnd(world, *m);
  if (m) setActive(m->gameOverpanel, true);
  // The panel is up: command::play restarts from here on.
  statics.state = managerState::gameOver;
  // Raised last, when the score is stored, the panel is up and the state has changed, so listeners
  // find the run fully closed.
  if (statics.ischeckTimerMode) raise(RunHooks::of(world).runEnded);
}

void RunEndPanels::showTimerModeEnd(engine::World& world, MenuAndGameStateManager& m) {
  // The bonus depends on the flag that the end of this method clears for the next run.
  if (m.ischeckBestScore) EarningsKeeper::payBestBonus(world, m);
  setActive(m.gameOverpanelcheck[1], true);
  setActive(m.gameOverpanelcheck[0], false);
  if (m.gameEndbestscore) m.gameEndbestscore->text = std::to_string(Globals::statics.bestScore);
  m.ischeckBestScore = false;
}

void RunEndPanels::levelWon(engine::World& world) {
  // The next level counts its kills from 0, since the kill counter shows this score against the
  // level's target.
  Globals::statics.currentScore = 0;
  MenuAndGameStateManager* m = statics.instance.get();
  if (m) setActive(m->levelWin, true);
  EarningsKeeper::payBonus(world);
  // The level won, before the counter moves on to the next.
  report("Level_Wins", std::to_string(statics.nextLevelCounter));
  if (m) {
    setActive(m->tap1, false);
    setActive(m->tap2, false);
  }
  // Winning level 4 moves the counter to 5 and unlocks 5. Winning level 49 moves it to 50, which
  // the check below turns into 0.
  if (statics.nextLevelCounter != kLevels) statics.nextLevelCounter += 1;
  prefs::write(world, prefs::unlockLevel, statics.nextLevelCounter, 1);
  // Past the last level the game starts again from the first: the counter counts from 0,
  // so 1 would skip it.
  if (statics.nextLevelCounter == kLevels) statics.nextLevelCounter = 0;
  // The run is over: behind the panel the game is ready, so the next street starts by
  // itself like the first.
  statics.state = managerState::ready;
}

bool RunEndPanels::panelUp(engine::World& world) {
  // A stopped clock counts as a panel, which covers the pause even when there is no manager.
  if (world.time().timeScale() == 0) return true;
  const MenuAndGameStateManager* m = statics.instance.get();
  if (!m) return false;
  return (m->gameOverpanel && m->gameOverpanel->activeSelf()) || levelWinUp();
}

bool RunEndPanels::levelWinUp() {
  const MenuAndGameStateManager* m = statics.instance.get();
  return m && m->levelWin && m->levelWin->activeSelf();
}

}  // namespace game
