#include "engine/ui/UiNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// How far apart two intervals lie along one axis; 0 when they overlap.
float gap(float aMin, float aMax, float bMin, float bMax) {
  return std::max({0.0f, bMin - aMax, aMin - bMax});
}

}  // namespace

int navigationTarget(const std::vector<ScreenRect>& rects, int from, NavigationMove move) {
  const int n = static_cast<int>(rects.size());
  if (n == 0 || from < 0 || from >= n) return -1;
  if (move == NavigationMove::next) return (from + 1) % n;
  if (move == NavigationMove::previous) return (from + n - 1) % n;

  // Screen y grows downwards.
  const bool vertical = move == NavigationMove::up || move == NavigationMove::down;
  const float sign = move == NavigationMove::down || move == NavigationMove::right ? 1.0f : -1.0f;
  const ScreenRect& here = rects[static_cast<std::size_t>(from)];
  int best = -1;
  float bestCost = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    if (i == from) continue;
    const ScreenRect& there = rects[static_cast<std::size_t>(i)];
    const Vector2 d = there.center() - here.center();
    const float along = (vertical ? d.y : d.x) * sign;
    if (along < 1) continue;  // not ahead
    const float sideways = vertical ? gap(here.min.x, here.max.x, there.min.x, there.max.x)
                                    : gap(here.min.y, here.max.y, there.min.y, there.max.y);
    const float offset = std::abs(vertical ? d.x : d.y);
    // Out of line costs a lot, a little off-centre only breaks ties.
    const float cost = along + 4 * sideways + 0.1f * offset;
    if (cost < bestCost) {
      bestCost = cost;
      best = i;
    }
  }
  return best;
}

}  // namespace engine
