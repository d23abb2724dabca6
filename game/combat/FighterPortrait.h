#pragma once

#include "engine/time/Sequence.h"

namespace game {

class CharacterController;

// The fighter's portrait: it floats over his head, and at the end of a run it fades out.
class FighterPortrait final {
 public:
  // One frame of keeping the portrait over the fighter's head, while it is shown.
  static void follow(CharacterController& fighter);
  // Fades the portrait and its border out as the fighter's "profileFadeOut" sequence.
  static void startFadeOut(CharacterController& fighter);

 private:
  static engine::Sequence fadeOut(CharacterController& fighter);
};

}  // namespace game
