/*
 * Routes a command number to the code that acts on it. A command passes the panel gate, then the
 * sound toggles, then the check for a run in progress, and last goes to the shop or to the
 * between-runs switch; the first stage that takes it ends the path. The order matters: the toggles
 * must come before the run check to work during a run, and the run check must come before the shop
 * to keep its commands out of a fight. The state it branches on lives in the manager's statics.
 */
#include "game/flow/CommandDispatch.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/core/Settings.h"
#include "game/flow/Command.h"
#include "game/flow/ManagerState.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/RunEndPanels.h"
#include "game/flow/RunHooks.h"
#include "game/flow/RunLifecycle.h"
#include "game/flow/SceneRefs.h"
#include "game/flow/StreetShop.h"

#include <string>

namespace game {
namespace {

auto& statics = MenuAndGameStateManager::statics;

// Goes by what is really visible: an object that is active itself but sits under an inactive
// parent counts as hidden, so it is set active.
void toggle(const engine::Ref<engine::GameObject>& object) {
  if (object) object->setActive(!object->activeInHierarchy());
}

}  // namespace

void CommandDispatch::dispatch(engine::World& world, int type) {
  if (!accepts(world, type)) return;
  if (toggleSound(world, type)) return;
  if (statics.state == managerState::runInProgress) {
    strike(type);
    return;
  }
  if (!StreetShop::takes(type)) {
    betweenRuns(world, type);
    return;
  }
  // A player busy in the shop is given the automatic start's three seconds again.
  MenuAndGameStateManager* m = statics.instance.get();
  // Only a countdown still pending is started over; shop commands never begin one that was
  // cancelled or not armed.
  if (m && statics.state == managerState::ready && m->autoStart().pending(*m))
    m->autoStart().arm(*m);
  StreetShop::command(world, type);
}

bool CommandDispatch::accepts(engine::World& world, int type) {
  // The sound toggles never touch the run: they act whatever is up.
  if (type == command::toggleMusic || type == command::toggleSound) return true;
  // With no panel up every command passes; the later stages of dispatch() decide whether it does
  // anything.
  if (!RunEndPanels::panelUp(world)) return true;
  // The pause and level-win panels send no commands; the game-over panel restarts, opens
  // the store page and the leaderboard.
  const bool paused = world.time().timeScale() == 0;
  // Pause is tested before the list below, so at time scale 0 even play is refused.
  if (paused || RunEndPanels::levelWinUp()) return false;
  return type == command::play || type == command::storePage || type == command::leaderboard;
}

bool CommandDispatch::toggleSound(engine::World& world, int type) {
  if (type == command::toggleMusic) {
    // The flag is flipped first and the rest follows from it: the music mark shows while muted,
    // the sound source is active while not, and 1 is stored for muted, the value awake() looks
    // for.
    Globals::statics.musicMuted = !Globals::statics.musicMuted;
    setActive(statics.music, Globals::statics.musicMuted);
    prefs::write(world, prefs::music, Globals::statics.musicMuted ? 1 : 0);
    setActive(statics.soundSource, !Globals::statics.musicMuted);
    return true;
  }
  // No source is switched here, unlike for music: only the flag, its mark and the stored value
  // change.
  if (type == command::toggleSound) {
    Globals::statics.soundMuted = !Globals::statics.soundMuted;
    setActive(statics.sound, Globals::statics.soundMuted);
    prefs::write(world, prefs::sound, Globals::statics.soundMuted ? 1 : 0);
    return true;
  }
  return false;
}

void CommandDispatch::strike(int type) {
  // In any other fighter state the command is dropped, not kept for later.
  CharacterController* player = statics.main.get();
  if (!player || (player->playerState != stateWord::standing &&
                  player->playerState != stateWord::recoveringAfterHit)) {
    return;
  }
  if ((type == command::strikeLeft || type == command::strikeRight) &&
      Globals::statics.inputEnabled) {
    // The sign is the reverse of the x direction: strikeLeft, toward -x, queues (1, 1) and
    // strikeRight queues (-1, -1).
    const int s = type == command::strikeLeft ? 1 : -1;
    player->actionQueue.emplace_back(s, s);
  }
}

void CommandDispatch::betweenRuns(engine::World& world, int type) {
  switch (type) {
    case command::play:
      if (statics.state == managerState::ready) {
        RunLifecycle::start(world);
      } else if (statics.state == managerState::gameOver) {
        RunLifecycle::restart(world);
      }
      break;
    case command::storePage:
      openStorePage(world);
      break;
    case command::toggleSocialButtons:
      toggle(statics.gb);
      toggle(statics.fbb);
      break;
    case command::closePopup:
      setActive(statics.popup, false);
      break;
    case command::leaderboard:
      raise(RunHooks::of(world).leaderboardAsked);
      break;
    default:
      break;  // doNothing, the strikes outside a run, unknown codes
  }
}

void CommandDispatch::openStorePage(engine::World& world) {
  const std::string& package = Settings::get(world).packageIdentifier;
  // Only the phone's store opens its own scheme; elsewhere its web page shows the game.
  world.platform().openUrl(world.platform().isAndroid()
                               ? "market://details?id=" + package
                               : "https://play.google.com/store/apps/details?id=" + package);
}

}  // namespace game
