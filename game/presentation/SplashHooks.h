#pragma once

#include "game/core/LayerHooks.h"

#include <functional>

namespace game {

// What the splash screen asks of the game around it before it opens the menu; the
// cloud save answers.
struct SplashHooks final : LayerHooks<SplashHooks> {
  explicit SplashHooks(engine::World& /*world*/) {}

  // Whether the launch's own work (the cloud save's first answer) has settled.
  std::function<bool()> launchSettled;
};

}  // namespace game
