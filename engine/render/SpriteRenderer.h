#pragma once

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

// Draws a sprite at its object's transform, tinted by `color` (multiplied, alpha too).
class SpriteRenderer final : public Behaviour<SpriteRenderer> {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  // Shown or hidden without deactivating the object (clips key this).
  bool visible = true;
  // Draw order: by sortingOrder, then the nearer (smaller z) drawn last.
  int sortingOrder = 0;
  // Mirror in x or y without touching the transform.
  bool flipX = false;
  bool flipY = false;
  // Drawn moved by less than half a pixel so that its parent's origin (its own, without a
  // parent) lies on a whole screen pixel: the pieces of a row of scenery move as one, a
  // pixel at a time, and between steps stay where they were, so a software frame can keep
  // the picture it made of them.
  bool pixelSnap = false;
};

}  // namespace engine
