/*
 * Divides a picture into tiles and converts between positions in the whole picture and positions
 * in one tile's texture. tilesMeeting picks the tiles a visible range needs, tile gives the place
 * and size of each, and textureCoord maps picture points into its texture. fillOuterBorder
 * corrects a tile's pixels after rasterising, so it needs an image of exactly the tile's texture
 * size.
 */
#include "engine/render/TileGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Sides are raised to at least 1 so that later divisions by the level's size are never by zero.
TileGrid::TileGrid(Vector2i levelPx) : levelPx_{std::max(1, levelPx.x), std::max(1, levelPx.y)} {
  if (levelPx_.x <= kTexturePx && levelPx_.y <= kTexturePx) return;
  // Rounded up: 600 px gives (600 + 253) / 254 = 3 columns, 254, 254 and 92 wide. Once either side
  // is too large both are cut by the inner size, so a side of 256 then takes two tiles.
  columns_ = (levelPx_.x + kInnerPx - 1) / kInnerPx;
  rows_ = (levelPx_.y + kInnerPx - 1) / kInnerPx;
}

TileGrid::Tile TileGrid::tile(int column, int row) const {
  Tile t;
  const Vector2 level{static_cast<float>(levelPx_.x), static_cast<float>(levelPx_.y)};
  if (single()) {
    t.innerPx = t.texturePx = levelPx_;
    t.uvMax = {1, 1};
    return t;
  }
  t.border = 1;
  t.originPx = {column * kInnerPx, row * kInnerPx};
  t.innerPx = {std::min(kInnerPx, levelPx_.x - t.originPx.x),
               std::min(kInnerPx, levelPx_.y - t.originPx.y)};
  t.texturePx = {t.innerPx.x + 2, t.innerPx.y + 2};
  // A tile's uvMax comes from the same whole number as its neighbour's uvMin, so the two edges are
  // equal and leave no gap.
  t.uvMin = {static_cast<float>(t.originPx.x) / level.x,
             static_cast<float>(t.originPx.y) / level.y};
  t.uvMax = {static_cast<float>(t.originPx.x + t.innerPx.x) / level.x,
             static_cast<float>(t.originPx.y + t.innerPx.y) / level.y};
  return t;
}

Vector2 TileGrid::textureCoord(const Tile& tile, Vector2 levelSizePx, Vector2 uv) {
  const auto axis = [](float u, float level, int origin, int border, int texture) {
    // In a level 600 px wide, u = 0.5 is pixel 300. In column 1, which starts at 254, that is (300
    // - 254 + 1) / 256 = 47 / 256.
    return (u * level - static_cast<float>(origin) + static_cast<float>(border)) /
           static_cast<float>(texture);
  };
  return {axis(uv.x, levelSizePx.x, tile.originPx.x, tile.border, tile.texturePx.x),
          axis(uv.y, levelSizePx.y, tile.originPx.y, tile.border, tile.texturePx.y)};
}

TileGrid::Span TileGrid::tilesMeeting(Vector2 uvMin, Vector2 uvMax) const {
  Span span;
  const float lo[2] = {std::max(uvMin.x, 0.0f), std::max(uvMin.y, 0.0f)};
  const float hi[2] = {std::min(uvMax.x, 1.0f), std::min(uvMax.y, 1.0f)};
  // An empty, reversed or NaN range gives the default span, which is empty.
  if (!(lo[0] < hi[0]) || !(lo[1] < hi[1])) return span;
  if (single()) return {0, 0, 0, 0};
  const int px[2] = {levelPx_.x, levelPx_.y};
  const int count[2] = {columns_, rows_};
  int first[2], last[2];
  for (int a = 0; a < 2; ++a) {
    // A tile meets the range when it overlaps it by some part of a texel.
    first[a] =
        std::clamp(static_cast<int>(std::floor(lo[a] * static_cast<float>(px[a]) / kInnerPx)), 0,
                   count[a] - 1);
    // Rounding up and taking one off keeps a range that ends on a seam out of the next tile. With
    // 508 px, an end at 0.5 gives ceil(1) - 1 = tile 0, while a start at 0.5 gives tile 1.
    last[a] =
        std::clamp(static_cast<int>(std::ceil(hi[a] * static_cast<float>(px[a]) / kInnerPx)) - 1, 0,
                   count[a] - 1);
  }
  return {first[0], last[0], first[1], last[1]};
}

void TileGrid::fillOuterBorder(int index, RasterImage& image) const {
  const Tile t = tile(index);
  // The copies below index by the tile's layout, so an image of another size is left alone.
  if (t.border == 0 || image.size.x != t.texturePx.x || image.size.y != t.texturePx.y) return;
  const int column = index % columns_;
  const int row = index / columns_;
  const int w = image.size.x;
  const int h = image.size.y;
  auto at = [&](int x, int y) {
    return image.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(x)) *
                                   4;
  };
  if (column == 0) {
    for (int y = 0; y < h; ++y) std::memcpy(at(0, y), at(1, y), 4);
  }
  if (column == columns_ - 1) {
    for (int y = 0; y < h; ++y) std::memcpy(at(w - 1, y), at(w - 2, y), 4);
  }
  // Rows are copied after columns and at full width, so a corner texel takes the value the column
  // pass just put beside it, which is the picture's own corner.
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  if (row == 0) std::memcpy(at(0, 0), at(0, 1), rowBytes);
  if (row == rows_ - 1) std::memcpy(at(0, h - 1), at(0, h - 2), rowBytes);
}

}  // namespace engine
