#include "game/presentation/RunVisibility.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/flow/MenuAndGameStateManager.h"

namespace game {

void RunVisibility::update() {
  const bool running = MenuAndGameStateManager::state == -1;
  for (const auto& target : targets) {
    if (target && target->activeSelf() != (running == showDuringRun)) {
      target->setActive(running == showDuringRun);
    }
  }
}

void KeyboardStrikes::update() {
  const engine::Input& input = world().system<engine::Input>();
  for (const engine::Key key : input.keysThisFrame()) {
    switch (key) {
      case engine::Key::left:
      case engine::Key::a:
        MenuAndGameStateManager::doJob(world(), 6);
        break;
      case engine::Key::right:
      case engine::Key::d:
        MenuAndGameStateManager::doJob(world(), 7);
        break;
      case engine::Key::space:
      case engine::Key::enter:
        MenuAndGameStateManager::doJob(world(), 0);
        break;
      case engine::Key::escape:
        if (MenuAndGameStateManager* manager = MenuAndGameStateManager::instance.get()) {
          const bool paused = world().time().timeScale() == 0;
          if (paused) {
            manager->unPause();
          } else {
            manager->inPause();
          }
          if (pausePanel) pausePanel->setActive(!paused);
        }
        break;
      default:
        break;
    }
  }
}

void PortraitFader::update() {
  engine::GameObject* fighterObject = gameObject().parent();
  auto* fighter = fighterObject ? fighterObject->getComponent<CharacterController>() : nullptr;
  if (!fighter) return;
  if (!fading_) {
    if (!fighter->isEnemykilled) return;
    fading_ = true;
    fighter->delayedProfileFadeOut();
  }
  // Faded out: nothing left to show or to follow the head with.
  if (!fighter->isSequenceRunning("profileFadeOut")) gameObject().setActive(false);
}

}  // namespace game
