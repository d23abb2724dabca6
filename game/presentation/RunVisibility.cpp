#include "game/presentation/RunVisibility.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/CharacterController.h"
#include "game/flow/Command.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/presentation/ScreenSetup.h"
#include "game/sdk/AdOverlay.h"

#include <optional>

namespace game {

void RunVisibility::update() {
  const bool shown = hideUnderPanel ? !MenuAndGameStateManager::panelUp(world())
                     : showDuringRun
                         ? MenuAndGameStateManager::statics.state == managerState::runInProgress
                         : MenuAndGameStateManager::betweenRuns(world());
  for (const auto& target : targets) {
    if (target && target->activeSelf() != shown) target->setActive(shown);
  }
}

// With a panel up the keys work its buttons: the arrows and Tab move a framed focus, which
// starts on the panel's first button (resume, restart, next), Enter and Space press it.
bool KeyboardStrikes::panelKey(engine::Key key) {
  std::optional<engine::NavigationMove> move;
  switch (key) {
    case engine::Key::left:
    case engine::Key::a:
      move = engine::NavigationMove::left;
      break;
    case engine::Key::right:
    case engine::Key::d:
      move = engine::NavigationMove::right;
      break;
    case engine::Key::up:
      move = engine::NavigationMove::up;
      break;
    case engine::Key::down:
      move = engine::NavigationMove::down;
      break;
    case engine::Key::tab:
      move = engine::NavigationMove::next;
      break;
    case engine::Key::shiftTab:
      move = engine::NavigationMove::previous;
      break;
    case engine::Key::space:
    case engine::Key::enter:
      break;
    default:
      return false;
  }
  // Keys of a panel just come up were meant for the fight: they are let go.
  if (world().time().unscaledTime() - panelUpSinceSec_ < kPanelSettleSec) return true;
  engine::UiSystem& ui = world().system<engine::UiSystem>();
  if (move) {
    ui.navigate(*move);
  } else if (!ui.submit()) {
    // The first button is the panel's answer: pressed at once, framed or not.
    ui.submit();
  }
  return true;
}

void KeyboardStrikes::notePanel() {
  const bool up = MenuAndGameStateManager::panelUp(world());
  if (up && !panelWasUp_) {
    panelUpSinceSec_ = world().time().unscaledTime();
    // The focus of an earlier panel means nothing on this one: it starts on its first button.
    world().system<engine::UiSystem>().setSelected(nullptr);
  }
  panelWasUp_ = up;
}

void KeyboardStrikes::update() {
  notePanel();
  const engine::Input& input = world().system<engine::Input>();
  // Copied: a pressed button may load a scene.
  const std::vector<engine::Key> keys = input.keysThisFrame();
  // An advert over the street takes the keys itself. Looked for only when a key came: the
  // search goes through every object, corpses and all.
  if (keys.empty() || AdOverlay::isUp(world())) return;
  for (const engine::Key key : keys) {
    if (MenuAndGameStateManager::panelUp(world()) && panelKey(key)) {
      if (!isActiveAndEnabled()) return;
      continue;
    }
    switch (key) {
      case engine::Key::left:
      case engine::Key::a:
        MenuAndGameStateManager::doJob(world(), command::strikeLeft);
        break;
      case engine::Key::right:
      case engine::Key::d:
        MenuAndGameStateManager::doJob(world(), command::strikeRight);
        break;
      case engine::Key::space:
      case engine::Key::enter:
        MenuAndGameStateManager::doJob(world(), command::play);
        break;
      case engine::Key::escape:
      case engine::Key::pause:
        if (MenuAndGameStateManager* manager = MenuAndGameStateManager::statics.instance.get()) {
          const bool paused = world().time().timeScale() == 0;
          // Over the game-over or level-win panel there is nothing to pause.
          if (!paused && MenuAndGameStateManager::panelUp(world())) break;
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

bool PortraitFader::readableOn(int screenHeightPx) {
  return static_cast<float>(screenHeightPx) * kHeightUnits / (2 * kRunCameraSize) >= kReadablePx;
}

void PortraitFader::update() {
  const bool shown = readableOn(world().platform().screenSize().y);
  for (auto* look : gameObject().getComponentsInChildren<engine::SpriteRenderer>()) {
    look->visible = shown;
  }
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
