#pragma once

#include "game/core/LayerHooks.h"

#include <functional>
#include <optional>

namespace game {

// What the wave director asks of the run around it; the run's controller answers.
struct WaveHooks final : LayerHooks<WaveHooks> {
  explicit WaveHooks(engine::World& /*world*/) {}

  // The level the run plays, numbered from 0 as the menu picks it; none in timer mode.
  std::function<std::optional<int>()> levelPlayed;
};

}  // namespace game
