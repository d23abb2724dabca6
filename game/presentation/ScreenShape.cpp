#include "game/presentation/ScreenShape.h"

#include <cfenv>
#include <cmath>

namespace game {

bool isWideScreen(engine::Vector2i screenPx) {
  if (screenPx.y == 0) return false;
  const float ratio = static_cast<float>(screenPx.x) / static_cast<float>(screenPx.y);
  // Two decimals in double precision, halfway cases to the even neighbour.
  const double rounded = std::nearbyint(static_cast<double>(ratio) * 100.0) / 100.0;
  return static_cast<float>(rounded) >= 1.9f;
}

}  // namespace game
