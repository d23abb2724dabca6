#pragma once

namespace game {

// The main menu's controller. Until the menu scene exists, only the statics the play
// scene reads live here.
class MenuStateScript {
 public:
  // Level chosen on the menu, 0 for the first level.
  static inline int _levelSelectednum = 0;
  // Read by the play-scene shop; the menu writes nothing into it.
  static inline int _weaponIntegers = 0;

  static void resetStatics() {
    _levelSelectednum = 0;
    _weaponIntegers = 0;
  }
};

}  // namespace game
