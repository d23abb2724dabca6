#pragma once

#include "engine/time/Sequence.h"

namespace game {

class CharacterController;

// The main camera as the fight moves it: it follows the player's head and widens to the
// playing size, and a fatal blow shakes it.
class FighterCamera final {
 public:
  // One frame of following the player's head.
  static void follow(CharacterController& player);
  // Shakes the camera as the fighter's "Shake" sequence, for its shakeDuration.
  static void startShake(CharacterController& fighter);

 private:
  static engine::Sequence shake(CharacterController& fighter);
};

}  // namespace game
