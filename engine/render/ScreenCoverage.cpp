/*
 * Tracks which screen pixels opaque drawings have covered, as a flag per cell backed by a bit mask
 * per pixel row for cells covered in part. cover() splits a rectangle among the cells it meets,
 * and coverPart() sets bits until a cell is full, then raises its flag and the count of covered
 * cells. hides() and trim() turn a rectangle into a cell range and a pixel span, then ask hidden()
 * about the cells, flag first and bits after. Coverage only grows, so the answers depend on what
 * was covered before the question.
 */
#include "engine/render/ScreenCoverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::uint16_t kFullRow = 0xffff;

// The first pixel whose centre is at or past `v` (as the compositor paints).
int firstPixelFrom(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

// Bits `from` to `to` - 1, bit 0 being the cell's leftmost pixel: columnsMask(4, 8) is 0xff &
// ~0x0f = 0xf0. `to` may be 16, as the shift is done in 32 bits.
std::uint16_t columnsMask(int from, int to) {
  return static_cast<std::uint16_t>(((1u << to) - 1u) & ~((1u << from) - 1u));
}

}  // namespace

// The initialisers build on one another, so the members' declaration order matters. A screen with
// no area has no cells and counts as fully covered from the start.
ScreenCoverage::ScreenCoverage(Vector2i screenPx)
    : screen_{std::max(0, screenPx.x), std::max(0, screenPx.y)},
      columns_((screen_.x + kCellPx - 1) / kCellPx),
      rows_((screen_.y + kCellPx - 1) / kCellPx),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0),
      pixels_(cells_.size(), CellPixels{}) {
  // Pixels of the last column and row of cells beyond the screen count as covered.
  const int extraX = columns_ * kCellPx - screen_.x;
  const int extraY = rows_ * kCellPx - screen_.y;
  for (int cy = 0; cy < rows_; ++cy) {
    for (int cx = 0; cx < columns_; ++cx) {
      CellPixels& cell = pixels_[static_cast<std::size_t>(cy) * columns_ + cx];
      // A screen 100 wide has 7 columns and 12 pixels to spare: the last column starts as
      // columnsMask(4, 16) = 0xfff0, leaving four pixels a row to cover.
      if (cx == columns_ - 1 && extraX > 0) {
        cell.fill(columnsMask(kCellPx - extraX, kCellPx));
      }
      // Comes after the column's fill, which would otherwise overwrite these full rows in the
      // corner cell.
      if (cy == rows_ - 1 && extraY > 0) {
        for (int y = kCellPx - extraY; y < kCellPx; ++y)
          cell[static_cast<std::size_t>(y)] = kFullRow;
      }
    }
  }
}

// The bounds are pixels within the cell, 0 to kCellPx, ends excluded.
void ScreenCoverage::coverPart(int cx, int cy, int x0, int x1, int y0, int y1) {
  const std::size_t index = static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns_) +
                            static_cast<std::size_t>(cx);
  // Also keeps a cell from being counted twice, which fullyCovered() relies on.
  if (cells_[index] != 0) return;
  // A covered cell's pixels are never looked at again: a whole one sets none of them.
  if (x0 != 0 || x1 != kCellPx || y0 != 0 || y1 != kCellPx) {
    CellPixels& cell = pixels_[index];
    const std::uint16_t mask = columnsMask(x0, x1);
    bool full = true;
    // Goes through the rows outside y0 to y1 too, since earlier drawings may have filled them.
    for (int y = 0; y < kCellPx; ++y) {
      auto& row = cell[static_cast<std::size_t>(y)];
      if (y >= y0 && y < y1) row = static_cast<std::uint16_t>(row | mask);
      full = full && row == kFullRow;
    }
    if (!full) return;
  }
  cells_[index] = 1;
  ++coveredCount_;
}

void ScreenCoverage::cover(Vector2 min, Vector2 max) {
  const int px0 = std::max(0, firstPixelFrom(min.x));
  const int px1 = std::min(screen_.x, firstPixelFrom(max.x));
  const int py0 = std::max(0, firstPixelFrom(min.y));
  const int py1 = std::min(screen_.y, firstPixelFrom(max.y));
  if (px0 >= px1 || py0 >= py1) return;
  // From x = 10.5 to 40.2 the pixels are 10 to 39, so cells 0 to 2 get 10 to 16, 0 to 16 and 0 to
  // 8.
  for (int cy = py0 / kCellPx; cy <= (py1 - 1) / kCellPx; ++cy) {
    const int top = cy * kCellPx;
    for (int cx = px0 / kCellPx; cx <= (px1 - 1) / kCellPx; ++cx) {
      const int left = cx * kCellPx;
      coverPart(cx, cy, std::max(px0 - left, 0), std::min(px1 - left, kCellPx),
                std::max(py0 - top, 0), std::min(py1 - top, kCellPx));
    }
  }
}

// Goes by the rectangle's edges, not by pixel centres. An edge at 32 gives ceil(2) - 1 = 1, so the
// cell beginning there is left out.
ScreenCoverage::CellRange ScreenCoverage::touched(Vector2 min, Vector2 max) const {
  const auto range = [](float lo, float hi, int cells, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::floor(lo / kCellPx)));
    last = std::min(cells - 1, static_cast<int>(std::ceil(hi / kCellPx)) - 1);
  };
  CellRange r{};
  range(min.x, max.x, columns_, r.x0, r.x1);
  range(min.y, max.y, rows_, r.y0, r.y1);
  return r;
}

// Rounds as cover() does, so a drawing is tested on the very pixels it would cover.
ScreenCoverage::PixelSpan ScreenCoverage::pixelsOf(Vector2 min, Vector2 max) const {
  return {std::max(0, firstPixelFrom(min.x)), std::min(screen_.x, firstPixelFrom(max.x)),
          std::max(0, firstPixelFrom(min.y)), std::min(screen_.y, firstPixelFrom(max.y))};
}

bool ScreenCoverage::hidden(int cx, int cy, const PixelSpan& p) const {
  if (covered(cx, cy)) return true;
  // A cell covered only in part still hides a drawing whose pixels in it are all covered.
  const int left = cx * kCellPx;
  const int top = cy * kCellPx;
  const int x0 = std::max(p.x0 - left, 0);
  const int x1 = std::min(p.x1 - left, kCellPx);
  const int y0 = std::max(p.y0 - top, 0);
  const int y1 = std::min(p.y1 - top, kCellPx);
  // touched() can include a cell in which the drawing has no pixel centre; nothing is painted
  // there, so it must not count as visible.
  if (x0 >= x1 || y0 >= y1) return true;
  const std::uint16_t mask = columnsMask(x0, x1);
  const CellPixels& cell =
      pixels_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns_) +
              static_cast<std::size_t>(cx)];
  for (int y = y0; y < y1; ++y) {
    if ((cell[static_cast<std::size_t>(y)] & mask) != mask) return false;
  }
  return true;
}

bool ScreenCoverage::rowCovered(int y, int x0, int x1, const PixelSpan& p) const {
  for (int x = x0; x <= x1; ++x) {
    if (!hidden(x, y, p)) return false;
  }
  return true;
}

bool ScreenCoverage::columnCovered(int x, int y0, int y1, const PixelSpan& p) const {
  for (int y = y0; y <= y1; ++y) {
    if (!hidden(x, y, p)) return false;
  }
  return true;
}

bool ScreenCoverage::hides(Vector2 min, Vector2 max) const {
  const CellRange r = touched(min, max);
  if (r.x1 < r.x0 || r.y1 < r.y0) return true;  // nothing of it is on the screen
  const PixelSpan p = pixelsOf(min, max);
  for (int y = r.y0; y <= r.y1; ++y) {
    if (!rowCovered(y, r.x0, r.x1, p)) return false;
  }
  return true;
}

// Rows go first, so columns are then judged only over the rows that remain. `min` and `max` stay
// as they were when it returns false.
bool ScreenCoverage::trim(Vector2& min, Vector2& max) const {
  CellRange r = touched(min, max);
  if (r.x1 < r.x0 || r.y1 < r.y0) return false;
  const PixelSpan p = pixelsOf(min, max);
  while (r.y0 <= r.y1 && rowCovered(r.y0, r.x0, r.x1, p)) ++r.y0;
  while (r.y0 <= r.y1 && rowCovered(r.y1, r.x0, r.x1, p)) --r.y1;
  if (r.y0 > r.y1) return false;
  while (r.x0 <= r.x1 && columnCovered(r.x0, r.y0, r.y1, p)) ++r.x0;
  while (r.x0 <= r.x1 && columnCovered(r.x1, r.y0, r.y1, p)) --r.x1;
  if (r.x0 > r.x1) return false;
  // The rectangle only ever shrinks: with cell column 0 cut, a left edge at 10 moves to 16, while
  // one at 20 stays.
  min.x = std::max(min.x, static_cast<float>(r.x0 * kCellPx));
  min.y = std::max(min.y, static_cast<float>(r.y0 * kCellPx));
  max.x = std::min(max.x, static_cast<float>((r.x1 + 1) * kCellPx));
  max.y = std::min(max.y, static_cast<float>((r.y1 + 1) * kCellPx));
  return true;
}

}  // namespace engine
