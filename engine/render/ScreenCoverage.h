#pragma once

#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// What of the screen is hidden by opaque drawings, in cells of kCellPx. A renderer walks
// its frame from the last drawing to the first, covering the screen with what is opaque
// and leaving out, or trimming, what would be painted over anyway. A drawing covers the
// pixels whose centres lie inside it, as it paints them, so tiles that meet at a fraction
// of a pixel cover the cell they share between them.
class ScreenCoverage {
 public:
  static constexpr int kCellPx = 16;

  explicit ScreenCoverage(Vector2i screenPx);

  // Covers the pixels whose centres lie inside the rectangle; a cell is covered once all of
  // its pixels are (cells at the screen's edge count for their part on the screen).
  void cover(Vector2 min, Vector2 max);
  bool fullyCovered() const { return coveredCount_ == cells_.size(); }
  // True when every cell the rectangle's on-screen part touches is covered.
  bool hides(Vector2 min, Vector2 max) const;
  // Cuts covered rows and columns of cells off the rectangle's edges; false when nothing
  // of it is left to draw.
  bool trim(Vector2& min, Vector2& max) const;

 private:
  struct CellRange {
    int x0, y0, x1, y1;  // inclusive; empty when x1 < x0 or y1 < y0
  };
  // The pixels whose centres lie inside a rectangle, on the screen: x0 to x1, y0 to y1
  // (ends excluded).
  struct PixelSpan {
    int x0, x1, y0, y1;
  };
  CellRange touched(Vector2 min, Vector2 max) const;
  PixelSpan pixelsOf(Vector2 min, Vector2 max) const;
  // Whether the span's pixels in a cell are all covered.
  bool hidden(int cx, int cy, const PixelSpan& p) const;
  bool rowCovered(int y, int x0, int x1, const PixelSpan& p) const;
  bool columnCovered(int x, int y0, int y1, const PixelSpan& p) const;
  bool covered(int x, int y) const {
    return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(x)] != 0;
  }

  // One bit a pixel of a cell, a word a row, set where covered (or off the screen).
  using CellPixels = std::array<std::uint16_t, kCellPx>;
  void coverPart(int cx, int cy, int x0, int x1, int y0, int y1);

  Vector2i screen_;
  int columns_;
  int rows_;
  std::vector<std::uint8_t> cells_;
  std::vector<CellPixels> pixels_;
  std::size_t coveredCount_ = 0;
};

}  // namespace engine
