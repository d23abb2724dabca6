#pragma once

#include "engine/scene/Component.h"

namespace game {

// On a level button of the menu: each time the button is shown it can be pressed only
// when its level is unlocked; otherwise its first child, the lock, covers it.
class LevelLockSystem final : public engine::Behaviour<LevelLockSystem> {
 public:
  // The button's level, 0 for the first.
  int key = 0;

 protected:
  void onEnable() override;
};

}  // namespace game
