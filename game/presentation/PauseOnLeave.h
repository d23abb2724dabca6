#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The street pauses itself when the player leaves it (a hidden tab, a phone turned
// upright, a window that lost its focus): time stops and the pause panel is up, so coming
// back finds the game waiting to be resumed rather than the player mid-fight. Over the
// game-over or level-win panel, an advert, or a pause already on, there is nothing to do.
class PauseOnLeave final : public engine::Behaviour<PauseOnLeave> {
 public:
  engine::Ref<engine::GameObject> pausePanel;

 protected:
  void onApplicationPause(bool paused) override;
};

}  // namespace game
