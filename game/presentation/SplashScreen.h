#pragma once

#include "engine/scene/Component.h"

namespace game {

// The splash scene's one behaviour: notes the first launch, shows the title card for
// 0.4 s of game time and moves on to the main menu.
class SplashScreen final : public engine::Behaviour<SplashScreen> {
 public:
  static constexpr double kShowSec = 0.4;

 protected:
  void start() override;

 private:
  engine::Sequence splash();
};

}  // namespace game
