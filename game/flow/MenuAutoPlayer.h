#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// A request from the game to end the process (an autoplay that cannot do what it was
// asked to), with the line to tell the user.
struct ExitRequest {
  int code = 0;
  std::string message;
};

// Taps an interface object as a finger would: at the centre of where it is on screen.
// False when the object is not on screen.
bool tapOnScreen(engine::World& world, const engine::GameObject& object);

// The menu half of --autoplay: after a moment to look, claims the daily reward when its
// popup is open, then taps the timer-mode button, or opens the levels and taps the button
// of the asked-for level when it is unlocked. Adverts it leaves alone.
class MenuAutoPlayer final : public engine::Behaviour<MenuAutoPlayer> {
 public:
  struct Statics {
    // The level to play, 1-based as shown on its button; 0 plays timer mode.
    int level = 0;
    std::optional<ExitRequest> exitRequest;
  };
  static Statics statics;
  // How long it looks at the menu before each tap.
  static constexpr double kLookSec = 0.8;

  engine::Ref<engine::GameObject> timerButton, levelModeButton;
  engine::Ref<engine::GameObject> dailyRewardPopup, claimButton;
  // By level key (0 for the first level).
  std::vector<engine::Ref<engine::GameObject>> levelButtons;

 protected:
  void update() override;

 private:
  double since_ = -1;
  int step_ = 0;
};

inline MenuAutoPlayer::Statics MenuAutoPlayer::statics;

}  // namespace game
