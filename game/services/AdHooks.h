#pragma once

#include "game/core/LayerHooks.h"

#include <functional>

namespace game {

// What the ad services tell the game around them; the main menu listens.
struct AdHooks final : LayerHooks<AdHooks> {
  explicit AdHooks(engine::World& /*world*/) {}

  // A watched video has paid menu coins into the stored balance.
  std::function<void()> menuCoinsPaid;
};

}  // namespace game
