#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class Key {
  left,
  right,
  a,
  d,
  up,
  down,
  tab,
  shiftTab,
  escape,
  space,
  enter,
  f11,
  pause,
  other
};

// The buttons of a game controller, named by where they sit (SDL's layout: A at the
// bottom of the four face buttons).
enum class PadButton {
  a,
  b,
  x,
  y,
  start,
  back,
  leftShoulder,
  rightShoulder,
  dpadUp,
  dpadDown,
  dpadLeft,
  dpadRight
};

// Where a controller's left stick points, once past its dead zone.
enum class StickDirection { centre, left, right, up, down };

// One thing that came in from outside: every backend hands its input over in this one
// form, so a recording of them is a recording of everything that drove a run.
struct InputEvent {
  enum class Type {
    tap,
    key,
    padButton,
    padStick,
    focusLost,
    focusGained,
    controllerAdded,
    controllerRemoved
  };

  Type type = Type::key;
  Vector2 positionPx;  // a tap, in screen pixels
  Key key = Key::other;
  PadButton button = PadButton::a;
  StickDirection stick = StickDirection::centre;

  static InputEvent tap(Vector2 screenPx) {
    InputEvent e = of(Type::tap);
    e.positionPx = screenPx;
    return e;
  }
  static InputEvent keyDown(Key k) {
    InputEvent e = of(Type::key);
    e.key = k;
    return e;
  }
  static InputEvent padDown(PadButton b) {
    InputEvent e = of(Type::padButton);
    e.button = b;
    return e;
  }
  static InputEvent stickTo(StickDirection d) {
    InputEvent e = of(Type::padStick);
    e.stick = d;
    return e;
  }
  static InputEvent of(Type t) {
    InputEvent e;
    e.type = t;
    return e;
  }

  bool operator==(const InputEvent&) const = default;
};

// The key a controller's press stands for: the shoulders and the d-pad are the arrows
// (strikes in play, moves in menus), A is Enter, B is Escape, Start pauses. Other
// buttons stand for nothing (Key::other).
Key keyForPad(PadButton button);
Key keyForStick(StickDirection direction);

}  // namespace engine
