/*
 * Answers the application's notice of leaving by pausing through the manager, then showing the
 * pause panel.
 */
#include "game/presentation/PauseOnLeave.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/sdk/AdOverlay.h"

namespace game {

void PauseOnLeave::onApplicationPause(bool paused) {
  // Coming back arrives here too, with `paused` false, and leaves the pause standing.
  if (!paused || !pausePanel) return;
  MenuAndGameStateManager* manager = MenuAndGameStateManager::statics.instance.get();
  engine::World& w = world();
  if (!manager || MenuAndGameStateManager::panelUp(w) || AdOverlay::isUp(w)) return;
  manager->inPause();
  pausePanel->setActive(true);
}

}  // namespace game
