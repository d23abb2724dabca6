/*
 * Steers the menu with generated taps, at most one after each kLookSec pause. Every look deals
 * with an open reward popup first, then branches on statics.level, while step_ remembers how far
 * the sequence has got. A level that is locked or has no button leaves an ExitRequest in statics
 * instead of a tap.
 */
#include "game/flow/MenuAutoPlayer.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool tapOnScreen(engine::World& world, const engine::GameObject& object) {
  const auto* rect = object.getComponent<engine::RectTransform>();
  if (!rect || !object.activeInHierarchy()) return false;
  world.system<engine::Input>().pushGeneratedTap(rect->screenRect().center());
  return true;
}

void MenuAutoPlayer::update() {
  const double now = world().time().unscaledTime();
  // since_ starts negative, so the first frame only starts the wait.
  if (since_ < 0) since_ = now;
  if (now - since_ < kLookSec) return;
  since_ = now;
  if (dailyRewardPopup && dailyRewardPopup->activeInHierarchy()) {
    if (claimButton) tapOnScreen(world(), *claimButton);
    return;
  }
  if (statics.level <= 0) {
    // step_ rises on every look, so only the first one taps, and a missing button uses up that
    // chance too.
    if (step_++ == 0 && timerButton) tapOnScreen(world(), *timerButton);
    return;
  }
  if (step_ == 0) {
    if (levelModeButton) tapOnScreen(world(), *levelModeButton);
    step_ = 1;
    return;
  }
  if (step_ != 1) return;
  step_ = 2;
  // The level is at least 1 here, so key cannot be negative: level 3 looks up button 2.
  const int key = statics.level - 1;
  engine::GameObject* button = key < static_cast<int>(levelButtons.size())
                                   ? levelButtons[static_cast<std::size_t>(key)].get()
                                   : nullptr;
  const auto* press = button ? button->getComponent<engine::Button>() : nullptr;
  if (!press || !press->pressable()) {
    statics.exitRequest = ExitRequest{2, "level " + std::to_string(statics.level) + " is locked"};
    return;
  }
  tapOnScreen(world(), *button);
}

}  // namespace game
