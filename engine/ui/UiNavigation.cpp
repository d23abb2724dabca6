/*
 * Picks the index of the next rect to select, by list order or by direction on screen, or -1 when
 * there is none.
 */
#include "engine/ui/UiNavigation.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Strict comparisons, so ranges that merely touch do not overlap.
bool overlap(float aMin, float aMax, float bMin, float bMax) { return bMin < aMax && aMin < bMax; }

}  // namespace

int navigationTarget(const std::vector<ScreenRect>& rects, int from, NavigationMove move) {
  const int n = static_cast<int>(rects.size());
  if (n == 0 || from < 0 || from >= n) return -1;
  if (move == NavigationMove::next) return (from + 1) % n;
  // Adding n keeps the remainder from going negative: from 0 of 3 goes to 2.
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
    // Centres must be at least one pixel apart in the move's direction.
    if (along < 1) continue;  // not ahead
    // Only what shares the row (or the column) lies that way; off-centre breaks ties.
    const bool inLine = vertical ? overlap(here.min.x, here.max.x, there.min.x, there.max.x)
                                 : overlap(here.min.y, here.max.y, there.min.y, there.max.y);
    if (!inLine) continue;
    // A rect 50 ahead and 40 off-centre costs 54 and beats one straight ahead at 60.
    const float cost = along + 0.1f * std::abs(vertical ? d.x : d.y);
    // On equal costs the earlier rect stays.
    if (cost < bestCost) {
      bestCost = cost;
      best = i;
    }
  }
  return best;
}

}  // namespace engine
