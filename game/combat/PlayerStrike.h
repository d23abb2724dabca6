#pragma once

namespace engine {
class BoxCollider;
}

namespace game {

class CharacterController;

// The player's strike, from a queued tap through the slide toward the struck side to
// standing again: kept apart from the enemies' walk and blows, which it never touches.
class PlayerStrike final {
 public:
  explicit PlayerStrike(CharacterController& player) : player_(player) {}

  // Takes the next queued tap, when the player may strike and the game is not paused.
  void takeQueued();
  // Slides toward the side he faces, his range collider out.
  void launch();
  // His stopper, 20 units ahead of him on the side he faces.
  void placeStopperAhead();
  // He reached his stopper without striking anyone: the strike missed.
  void touched(engine::BoxCollider& other);
  // The state word's timers and speeds, once a frame (an enemy's word stays "standing").
  void recover();
  // His animator shows combat while he is not standing.
  void animate();
  // The frame of his strike animation that lands, and the end of that animation.
  void hitFrame();
  void hitFrameOver();

 private:
  CharacterController& player_;
};

}  // namespace game
