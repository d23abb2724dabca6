/*
 * Keeps one byte for each 16-pixel cell of the screen and rounds rectangles to cells in two
 * opposite ways. Covering rounds inwards, so a cell counts only when it is painted whole; asking,
 * through touched(), rounds outwards, so hides() and trim() look at every on-screen cell a
 * rectangle reaches. Either rounding can only cause something hidden to be drawn, not something
 * visible to be left out. No method uncovers a cell, so each frame needs a fresh object.
 */
#include "engine/render/ScreenCoverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rounds up, so a part of a cell at the edge gets a cell too: 100 pixels give (100 + 15) / 16 = 7
// columns, the last 4 pixels wide. A negative size counts as 0.
ScreenCoverage::ScreenCoverage(Vector2i screenPx)
    : screen_{std::max(0, screenPx.x), std::max(0, screenPx.y)},
      columns_((screen_.x + kCellPx - 1) / kCellPx),
      rows_((screen_.y + kCellPx - 1) / kCellPx),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

void ScreenCoverage::cover(Vector2 min, Vector2 max) {
  // Cell i spans [i x kCellPx, its end or the screen's edge]; it is covered when all of
  // that lies inside the rectangle.
  const auto inside = [](float lo, float hi, int cells, int screen, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::ceil(lo / kCellPx)));
    // On a screen 100 wide, column 6 spans 96 to 112; floor(100 / 16) - 1 would stop at 5, and the
    // edge column could not be covered.
    last = hi >= static_cast<float>(screen)
               ? cells - 1
               : std::min(cells - 1, static_cast<int>(std::floor(hi / kCellPx)) - 1);
  };
  int x0, x1, y0, y1;
  inside(min.x, max.x, columns_, screen_.x, x0, x1);
  inside(min.y, max.y, rows_, screen_.y, y0, y1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      std::uint8_t& cell = cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
                                  static_cast<std::size_t>(x)];
      // Counted once however many rectangles overlap here, since fullyCovered() compares the count
      // with the number of cells.
      if (cell == 0) ++coveredCount_;
      cell = 1;
    }
  }
}

ScreenCoverage::CellRange ScreenCoverage::touched(Vector2 min, Vector2 max) const {
  const auto range = [](float lo, float hi, int cells, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::floor(lo / kCellPx)));
    // A rectangle that ends exactly at 32 gives 2 - 1 = 1: it does not touch the cell that starts
    // there.
    last = std::min(cells - 1, static_cast<int>(std::ceil(hi / kCellPx)) - 1);
  };
  CellRange r{};
  range(min.x, max.x, columns_, r.x0, r.x1);
  range(min.y, max.y, rows_, r.y0, r.y1);
  return r;
}

bool ScreenCoverage::rowCovered(int y, int x0, int x1) const {
  for (int x = x0; x <= x1; ++x) {
    if (!covered(x, y)) return false;
  }
  return true;
}

bool ScreenCoverage::columnCovered(int x, int y0, int y1) const {
  for (int y = y0; y <= y1; ++y) {
    if (!covered(x, y)) return false;
  }
  return true;
}

bool ScreenCoverage::hides(Vector2 min, Vector2 max) const {
  const CellRange r = touched(min, max);
  if (r.x1 < r.x0 || r.y1 < r.y0) return true;  // nothing of it is on the screen
  for (int y = r.y0; y <= r.y1; ++y) {
    if (!rowCovered(y, r.x0, r.x1)) return false;
  }
  return true;
}

bool ScreenCoverage::trim(Vector2& min, Vector2& max) const {
  CellRange r = touched(min, max);
  if (r.x1 < r.x0 || r.y1 < r.y0) return false;
  while (r.y0 <= r.y1 && rowCovered(r.y0, r.x0, r.x1)) ++r.y0;
  while (r.y0 <= r.y1 && rowCovered(r.y1, r.x0, r.x1)) --r.y1;
  // Columns are tested over the remaining rows only, so cutting rows first can let more columns
  // go.
  if (r.y0 > r.y1) return false;
  while (r.x0 <= r.x1 && columnCovered(r.x0, r.y0, r.y1)) ++r.x0;
  while (r.x0 <= r.x1 && columnCovered(r.x1, r.y0, r.y1)) --r.x1;
  if (r.x0 > r.x1) return false;
  // The outer cells can reach past the rectangle, so its own edge wins there: one starting at 20
  // stays at 20, though its cell starts at 16.
  min.x = std::max(min.x, static_cast<float>(r.x0 * kCellPx));
  min.y = std::max(min.y, static_cast<float>(r.y0 * kCellPx));
  max.x = std::min(max.x, static_cast<float>((r.x1 + 1) * kCellPx));
  max.y = std::min(max.y, static_cast<float>((r.y1 + 1) * kCellPx));
  return true;
}

}  // namespace engine
