#pragma once

#include "engine/time/Sequence.h"

namespace game {

class CharacterController;

// An enemy's blow on the player, from the touch that starts it to the frame that fells
// him: the run ends, the camera shakes, the street slows to a stop and the game is over.
class EnemyAttack final {
 public:
  explicit EnemyAttack(CharacterController& enemy) : enemy_(enemy) {}

  // The enemy reached the player while he was not sliding: it stops and strikes.
  void closeIn();
  // The strike begins: the player can no longer act, and the blow will land on him.
  void begin();
  // The frame of the enemy's strike animation that lands on the player.
  void hitFrame();

 private:
  static engine::Sequence landed(CharacterController& enemy);
  static engine::Sequence slowAndStopTime(CharacterController& enemy);

  CharacterController& enemy_;
};

}  // namespace game
