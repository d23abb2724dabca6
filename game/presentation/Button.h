#pragma once

#include "engine/scene/Component.h"

namespace game {

// A world object that sends its command number to the play-scene controller when tapped.
class Button final : public engine::Behaviour<Button> {
 public:
  int id = 0;

 protected:
  void onTap() override;
};

}  // namespace game
