#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UiGraphic.h"

#include <string>

namespace engine {

// A line of text laid in its object's rect. Sizes are in canvas units, so the text grows
// with the canvas scale factor like everything else on the canvas.
class UiText final : public Behaviour<UiText, UiGraphic> {
 public:
  // Which edge or centre of the rect the text keeps to, row by row.
  // clang-format off
  enum class Alignment {
    upperLeft, upperCenter, upperRight,
    middleLeft, middleCenter, middleRight,
    lowerLeft, lowerCenter, lowerRight
  };
  // clang-format on

  std::string text;
  std::string font = "DejaVu Sans:bold";  // fontconfig pattern
  float fontSize = 14;
  Alignment alignment = Alignment::upperLeft;
  // An outline of this width around the glyphs; 0 draws none.
  float outlineWidth = 0;
  Color outlineColor = Color::black();
};

}  // namespace engine
