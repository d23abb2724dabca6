#pragma once

namespace game {

class CharacterController;

// What a blow that lands does to the fighter it reaches: the player's strike fells an
// enemy (the score, its death, perhaps the level's end), an enemy's blow halts the player.
class HitResolution final {
 public:
  explicit HitResolution(CharacterController& fighter) : fighter_(fighter) {}

  // The player's range reached this enemy while he still stands: his strike lands on it.
  void landPlayerStrike(CharacterController& player);
  // The blow has landed on this fighter.
  void gotHit();

 private:
  CharacterController& fighter_;
};

}  // namespace game
