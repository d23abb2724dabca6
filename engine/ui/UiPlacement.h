#pragma once

#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <optional>

namespace engine {

class Canvas;
class GameObject;

// Where one interface object lies this frame: its rect in its own space (the pivot at the
// origin, y up, canvas units) and the map from that space to screen pixels.
struct UiPlacement {
  Matrix4 toScreen;
  Vector2 rectMin;
  Vector2 rectSize;

  Vector2 toScreenPoint(Vector2 local) const;
  // Top-left, top-right, bottom-right, bottom-left.
  std::array<Vector2, 4> screenCorners() const;
  ScreenRect screenBounds() const;
  // False as well when the object is squashed to nothing (scale 0).
  bool contains(Vector2 screenPx) const;
  // Pixels per local unit along the object's y axis (text height follows it).
  float verticalPixelScale() const;
  // Counter-clockwise turn on screen of the object's x axis.
  float screenRotationDeg() const;

  // The canvas rect: the whole screen, origin at its bottom-left.
  static UiPlacement ofCanvas(const Canvas& canvas, Vector2i screenSize);
  // A child laid out in its parent's placement.
  static UiPlacement ofChild(const UiPlacement& parent, const GameObject& child);
  // Walks up to the outermost canvas above `object`; empty when there is none.
  static std::optional<UiPlacement> of(const GameObject& object, Vector2i screenSize);
};

}  // namespace engine
