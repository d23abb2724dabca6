#pragma once

#include "engine/math/Color.h"

namespace game {

// The main menu's controller. Until the menu scene exists, only the statics the play
// scene reads live here.
class MenuStateScript {
 public:
  // Level chosen on the menu, 0 for the first level.
  static inline int _levelSelectednum = 0;
  // Read by the play-scene shop; the menu writes nothing into it.
  static inline int _weaponIntegers = 0;
  // The fighter colour in force, and the one last picked on the colour page.
  static inline engine::Color _scolorCode = engine::Color::white();
  static inline engine::Color _sourcecolormenu = engine::Color::white();

  static void resetStatics() {
    _levelSelectednum = 0;
    _weaponIntegers = 0;
    _scolorCode = engine::Color::white();
    _sourcecolormenu = engine::Color::white();
  }
};

}  // namespace game
