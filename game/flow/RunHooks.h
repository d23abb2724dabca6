#pragma once

#include "game/core/LayerHooks.h"

#include <functional>

namespace game {

// What the play scene's controller tells the game around it about its runs; the online
// client listens (it records timer-mode runs and shows the leaderboard).
struct RunHooks final : LayerHooks<RunHooks> {
  explicit RunHooks(engine::World& /*world*/) {}

  // A run is under way.
  std::function<void()> runBegan;
  // A timer-mode run ended at game over: the frame now running is its last.
  std::function<void()> runEnded;
  // The player left a run for the menu: the frame now running is not part of it.
  std::function<void()> runLeft;
  // The leaderboard command was given.
  std::function<void()> leaderboardAsked;
};

}  // namespace game
