#pragma once

#include "game/core/LayerHooks.h"

#include <functional>

namespace game {

// What the main menu tells the figures it shows; their dressing listens.
struct MenuHooks final : LayerHooks<MenuHooks> {
  explicit MenuHooks(engine::World& /*world*/) {}

  // The player picked a colour (owned or not) to look at.
  std::function<void()> colourPicked;
};

}  // namespace game
