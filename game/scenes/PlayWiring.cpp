/*
 * Builds the callbacks the play interface's buttons run, and gathers the panels under which the
 * tap hints hide. A callback holds its own references to the controller and panel and tests them
 * before use, so it does not need this object to outlive it. Panels and hints may arrive in either
 * order.
 */
#include "game/scenes/PlayWiring.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/presentation/InputHints.h"
#include "game/presentation/PauseOnLeave.h"
#include "game/presentation/RunVisibility.h"

namespace game {

PlayWiring::PlayWiring(engine::World& world, MenuAndGameStateManager& manager)
    : world_(world), manager_(manager), self_(manager) {}

std::function<void()> PlayWiring::on(void (MenuAndGameStateManager::*handler)()) const {
  return [self = self_, handler] {
    if (self) (self.get()->*handler)();
  };
}

// Captures the address of the world itself, so the world must still exist when the callback runs.
std::function<void()> PlayWiring::send(int command) const {
  return [w = &world_, command] { MenuAndGameStateManager::doJob(*w, command); };
}

std::function<void()> PlayWiring::pause(engine::GameObject& panel) const {
  return [self = self_, panelRef = engine::Ref<engine::GameObject>(panel)] {
    if (self) self->inPause();
    if (panelRef) panelRef->setActive(true);
  };
}

std::function<void()> PlayWiring::resume(engine::GameObject& panel) const {
  return [self = self_, panelRef = engine::Ref<engine::GameObject>(panel)] {
    if (self) self->unPause();
    if (panelRef) panelRef->setActive(false);
  };
}

void PlayWiring::hideHintsUnder(engine::GameObject& panel) {
  // Until useHints() has run, panels queue in waiting_; afterwards they go straight to the hints.
  if (hints_) {
    hints_->panels.emplace_back(panel);
  } else {
    waiting_.emplace_back(panel);
  }
}

void PlayWiring::useHints(InputHints& hints) {
  hints_ = hints;
  for (const auto& panel : waiting_) {
    // A panel destroyed while it waited is skipped.
    if (panel) hints.panels.emplace_back(*panel);
  }
  waiting_.clear();
}

// Each call adds another pair of components to the controller's object, so call it once per scene.
void PlayWiring::pauseFromOutside(engine::GameObject& pausePanel) const {
  manager_.gameObject().addComponent<KeyboardStrikes>().pausePanel = pausePanel;
  manager_.gameObject().addComponent<PauseOnLeave>().pausePanel = pausePanel;
}

}  // namespace game
