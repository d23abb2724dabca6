/*
 * Reads the level's stored unlock flag on every enable, so a level won since the last showing
 * opens; only a stored 1 counts as unlocked.
 */
#include "game/flow/LevelLockSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Prefs.h"

namespace game {

void LevelLockSystem::onEnable() {
  const bool open = prefs::read(world(), prefs::unlockLevel, key) == 1;
  if (auto* button = gameObject().getComponent<engine::Button>()) button->setEnabled(open);
  const std::vector<engine::GameObject*> children = gameObject().children();
  if (!children.empty()) children.front()->setActive(!open);
}

}  // namespace game
