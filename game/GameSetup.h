#pragma once

#include "game/flow/MenuAutoPlayer.h"

#include <optional>

namespace engine {
class World;
}

namespace game {

// Registers the game's scenes (by build index), templates and summary keys.
void registerGame(engine::World& world);

// The game plays itself from the menu (the --autoplay option): timer mode, or with
// `level` (1-based, as shown) that level when it is unlocked.
void setAutoplay(bool enabled, int level = 0);

// Set when the game asks the process to end, with the exit code and the line to print.
std::optional<ExitRequest> exitRequest();

// The game overs since the statics were reset, and where the game is: the street or not,
// which mode, and the score of the street's run.
struct RunState {
  long gameOvers = 0;
  bool onStreet = false;
  bool timerMode = false;
  bool levelMode = false;
  int score = 0;
};
RunState runState(engine::World& world);

// Puts every game-wide static back to its process-start value.
void resetGameStatics();

}  // namespace game
