#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Which point of a text's box sits at its position.
enum class TextAnchor {
  upperLeft,
  upperCenter,
  upperRight,
  middleLeft,
  middleCenter,
  middleRight,
  lowerLeft,
  lowerCenter,
  lowerRight
};

// How the lines of a multi-line text line up with each other.
enum class TextAlignment { left, center, right };

// The anchor as fractions of the text box, (0, 0) top-left, (1, 1) bottom-right.
constexpr Vector2 anchorFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  const int column = i % 3;
  const int row = i / 3;  // a whole row: the division is meant to drop the column
  return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

}  // namespace engine
