/*
 * Maps controller buttons and stick directions to keys, so that game code can read one list of
 * keys whatever the device.
 */
#include "engine/input/InputEvent.h"

namespace engine {

Key keyForPad(PadButton button) {
  switch (button) {
    case PadButton::a:
      return Key::enter;
    case PadButton::b:
      return Key::escape;
    case PadButton::start:
      return Key::pause;
    case PadButton::leftShoulder:
    case PadButton::dpadLeft:
      return Key::left;
    case PadButton::rightShoulder:
    case PadButton::dpadRight:
      return Key::right;
    case PadButton::dpadUp:
      return Key::up;
    case PadButton::dpadDown:
      return Key::down;
    // The x, y and back buttons end here; Input drops Key::other instead of listing it.
    default:
      return Key::other;
  }
}

Key keyForStick(StickDirection direction) {
  switch (direction) {
    case StickDirection::left:
      return Key::left;
    case StickDirection::right:
      return Key::right;
    case StickDirection::up:
      return Key::up;
    case StickDirection::down:
      return Key::down;
    // Centre ends here, so releasing the stick gives no key.
    default:
      return Key::other;
  }
}

}  // namespace engine
