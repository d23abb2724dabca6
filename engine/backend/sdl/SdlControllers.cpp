/*
 * Turns SDL's controller events into input events and keeps the table of open controllers behind
 * them. Each event goes to handle(), which opens or closes devices, maps buttons and folds
 * left-stick motion into one direction per controller. A device must have been added before its
 * stick motion counts, because the table holds its last x, y and direction. Results leave through
 * the sink during the call.
 */
#include "engine/backend/sdl/SdlControllers.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

constexpr int kStickTake = 16384;
constexpr int kStickLetGo = 8192;

// Buttons without a counterpart, such as the guide button or a stick click, give nullopt; handle()
// still reports the event as handled but sends nothing.
std::optional<PadButton> buttonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::a;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::b;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::x;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::y;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::leftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::rightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::dpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::dpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::dpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::dpadRight;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlControllers::~SdlControllers() {
  for (auto& [id, open] : open_) SDL_GameControllerClose(open.controller);
}

// From centre, x = 20000 gives right; falling to 10000 keeps right, and 8000 gives centre. A push
// to (20000, -24000) turns it to up, the larger axis winning; a tie goes to the horizontal.
StickDirection SdlControllers::stickDirection(int x, int y, StickDirection was) {
  const int ax = std::abs(x);
  const int ay = std::abs(y);
  const int far = ax > ay ? ax : ay;
  if (was != StickDirection::centre && far >= kStickLetGo) {
    // Held: keeps its direction until let go, or until pushed firmly another way.
    if (far < kStickTake) return was;
  }
  if (far < kStickTake) return StickDirection::centre;
  if (ax >= ay) return x < 0 ? StickDirection::left : StickDirection::right;
  return y < 0 ? StickDirection::up : StickDirection::down;
}

bool SdlControllers::handle(const SDL_Event& event, const Sink& sink) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device `which` is a device index; removal and motion events carry the
      // instance id, so the table is keyed by the latter.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) return true;
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // A controller present at start can be announced twice; count it once.
      if (open_.contains(id)) {
        // SDL counts opens, so this gives back the extra one and leaves the first handle open.
        SDL_GameControllerClose(controller);
        return true;
      }
      open_[id].controller = controller;
      sink(InputEvent::of(InputEvent::Type::controllerAdded));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = open_.find(event.cdevice.which);
      if (it == open_.end()) return true;
      SDL_GameControllerClose(it->second.controller);
      open_.erase(it);
      sink(InputEvent::of(InputEvent::Type::controllerRemoved));
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (const auto button = buttonOf(event.cbutton.button)) sink(InputEvent::padDown(*button));
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
          event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return true;
      }
      auto it = open_.find(event.caxis.which);
      if (it == open_.end()) return true;
      Open& open = it->second;
      (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? open.x : open.y) = event.caxis.value;
      // An event brings one axis only; the other comes from the table. The sink hears of changes,
      // not of every motion.
      const StickDirection now = stickDirection(open.x, open.y, open.stick);
      if (now != open.stick) {
        open.stick = now;
        sink(InputEvent::stickTo(now));
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    default:
      return false;
  }
}

}  // namespace engine
