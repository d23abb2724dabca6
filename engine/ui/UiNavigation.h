#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

// Which way a keyboard move goes on screen.
enum class NavigationMove { up, down, left, right, next, previous };

// The index of the rect to move to from rects[from] in `move`'s direction, or -1 when
// none lies that way. Arrows pick the nearest rect ahead in the same row (or column):
// one that shares some of the current rect's height (or width). Next and previous step
// through the list in its order and wrap round.
int navigationTarget(const std::vector<ScreenRect>& rects, int from, NavigationMove move);

}  // namespace engine
