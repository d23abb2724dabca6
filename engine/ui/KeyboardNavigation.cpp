/*
 * Turns the keys pressed this frame into calls on the UiSystem: moves of the selection, a submit,
 * or this component's own cancel handler.
 */
#include "engine/ui/KeyboardNavigation.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void KeyboardNavigation::update() {
  UiSystem& ui = world().system<UiSystem>();
  // Keys are copied: a pressed button may load a scene or change what is on screen.
  const std::vector<Key> keys = world().system<Input>().keysThisFrame();
  for (const Key key : keys) {
    switch (key) {
      case Key::up:
        ui.navigate(NavigationMove::up);
        break;
      case Key::down:
        ui.navigate(NavigationMove::down);
        break;
      case Key::left:
        ui.navigate(NavigationMove::left);
        break;
      case Key::right:
        ui.navigate(NavigationMove::right);
        break;
      case Key::tab:
        ui.navigate(NavigationMove::next);
        break;
      case Key::shiftTab:
        ui.navigate(NavigationMove::previous);
        break;
      case Key::enter:
      case Key::space:
        ui.submit();
        break;
      case Key::escape:
        if (onCancel) onCancel();
        break;
      default:
        break;
    }
    // A handler run by submit or onCancel may have switched this component or its object off, so
    // the check follows each key and the rest of the copied list is dropped.
    if (!isActiveAndEnabled()) return;
  }
}

}  // namespace engine
