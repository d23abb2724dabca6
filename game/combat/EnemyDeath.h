#pragma once

#include "engine/time/Sequence.h"

namespace game {

class CharacterController;

// An enemy's fall: it pays its coins, leaves its column, plays its death and darkens
// until it settles as a corpse whose pose is held.
class EnemyDeath final {
 public:
  // Starts the fall as the enemy's "die" sequence.
  static void start(CharacterController& enemy);

 private:
  static engine::Sequence fall(CharacterController& enemy);
  // One frame of darkening; true once the body has arrived at the dark colour.
  static bool darken(CharacterController& enemy);
};

}  // namespace game
