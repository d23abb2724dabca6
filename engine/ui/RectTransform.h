#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <array>

namespace engine {

// A rectangle in screen pixels, y growing downwards: `min` is the top-left corner.
struct ScreenRect {
  Vector2 min;
  Vector2 max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// Placement of an interface object inside its parent's rect, in canvas units with y up.
// The anchors are fractions of the parent rect ((0, 0) bottom-left, (1, 1) top-right);
// when they are apart the rect stretches with the parent. `sizeDelta` is the size beyond
// the anchors' span; `anchoredPosition` places the pivot relative to the anchors' point
// at the pivot's fraction. The object's Transform then applies on top, about the pivot:
// its local x, y offset the rect and its scale and z rotation turn and size it (and its
// children), so tweens made for world objects slide and pop panels as well.
// An interface object without a RectTransform fills its parent's rect.
class RectTransform final : public Behaviour<RectTransform> {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Both anchors at one point of the parent.
  void setAnchors(Vector2 point) { anchorMin = anchorMax = point; }
  // Fills the parent's rect exactly.
  void stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
  }

  // Where the object is now, in screen pixels (the bounds of its corners when turned);
  // empty at the origin when it lies under no canvas.
  ScreenRect screenRect() const;
  // Corners in screen pixels: top-left, top-right, bottom-right, bottom-left.
  std::array<Vector2, 4> screenCorners() const;
};

}  // namespace engine
