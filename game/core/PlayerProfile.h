#pragma once

namespace game {

// The player's profile; only its statics are used. The player fighter derives its strike
// range from `speed`.
class PlayerProfile {
 public:
  struct Statics {
    int toughness = 0;
    int speed = 0;
    int perception = 0;
  };
  static Statics statics;
  static void Initialize() { statics.speed = 5; }
};

inline PlayerProfile::Statics PlayerProfile::statics;

}  // namespace game
