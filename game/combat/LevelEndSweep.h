#pragma once

#include "engine/time/Sequence.h"

namespace game {

class CharacterController;

// The end of a level: when the last kill reaches the level's target, every enemy still on
// the street falls with it, the player stops, and the level is won a moment later.
class LevelEndSweep final {
 public:
  // After a kill in level mode: sweeps the street if the target is reached.
  static void afterKill(CharacterController& killed);

 private:
  static void fell(CharacterController& enemy);
  static engine::Sequence finish(CharacterController& killed);
};

}  // namespace game
