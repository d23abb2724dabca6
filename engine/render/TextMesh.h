#pragma once

#include "engine/math/Color.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

// Text placed in the world at its object's transform (score, labels, hit words),
// drawn by the cameras like a sprite. The object's scale and z-rotation apply.
class TextMesh final : public Behaviour<TextMesh> {
 public:
  std::string text;
  Color color = Color::white();
  // Height of a glyph's em in world units at scale 1.
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::middleCenter;
  TextAlignment alignment = TextAlignment::left;
  // A fontconfig pattern.
  std::string font = "DejaVu Sans:bold";
  // In world units at scale 1; 0 draws no outline.
  float outlineWidth = 0;
  Color outlineColor = Color::black();
  int sortingOrder = 0;
};

}  // namespace engine
