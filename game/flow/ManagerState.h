#pragma once

// Values of MenuAndGameStateManager's `state`, which decides what commands do. Any other
// value has no meaning of its own: command::play does nothing then, the others act.
namespace game::managerState {

// Only the two strikes act.
inline constexpr int runInProgress = -1;
// The street is up and no run is under way: command::play starts one.
inline constexpr int ready = 0;
// The game-over panel is up: command::play restarts.
inline constexpr int gameOver = 1;

}  // namespace game::managerState
