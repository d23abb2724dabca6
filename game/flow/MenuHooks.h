#pragma once

#include "game/core/LayerHooks.h"

#include <functional>

namespace game {

// What the main menu tells the figures it shows; their dressing listens.
struct MenuHooks final : LayerHooks<MenuHooks> {
  explicit MenuHooks(engine::World& /*world*/) {}

  // The colour the menu's figures wear changed: one picked to look at (owned or not), or
  // the owned one shown again.
  std::function<void()> colourShown;
};

}  // namespace game
