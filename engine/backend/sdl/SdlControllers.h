#pragma once

#include "engine/input/InputEvent.h"

#include <SDL_gamecontroller.h>

#include <functional>
#include <map>

union SDL_Event;

namespace engine {

// The game controllers plugged in, through SDL's game-controller API: opens each one as it
// arrives (those present at start arrive first) and closes it when it leaves, and turns
// their buttons and left stick into input events.
class SdlControllers {
 public:
  using Sink = std::function<void(const InputEvent&)>;

  SdlControllers() = default;
  ~SdlControllers();
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;

  // Handles a controller event and returns true; false for any other event.
  bool handle(const SDL_Event& event, const Sink& sink);
  int count() const { return static_cast<int>(open_.size()); }

  // The stick's direction for its two axes, in SDL's range (-32768 to 32767, y down), given
  // the direction it had: a direction is taken past half-way and let go under a quarter,
  // so a stick held near the edge of the dead zone does not flicker.
  static StickDirection stickDirection(int x, int y, StickDirection was);

 private:
  struct Open {
    SDL_GameController* controller = nullptr;
    int x = 0;  // the left stick, as its events last gave it
    int y = 0;
    StickDirection stick = StickDirection::centre;
  };
  std::map<int, Open> open_;  // by joystick instance id
};

}  // namespace engine
