#pragma once

namespace game {

class CharacterController;

// An enemy's walk toward the player: it follows the enemy ahead of it in its column until
// that one falls, then it leads and faces the player; its animator follows its pace.
class EnemyWalk final {
 public:
  explicit EnemyWalk(CharacterController& enemy) : enemy_(enemy) {}

  // One frame of walking; the end of the run stops it where it is.
  void step();
  // The animator's "Speed" and "State", and its playback speed.
  void animate();

 private:
  CharacterController& enemy_;
};

}  // namespace game
