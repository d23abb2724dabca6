/*
 * Passes a tap on to MenuAndGameStateManager::doJob() with this object's id.
 */
#include "game/presentation/Button.h"

#include "game/flow/MenuAndGameStateManager.h"

namespace game {

void Button::onTap() { MenuAndGameStateManager::doJob(world(), id); }

}  // namespace game
