#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/RasterImage.h"

namespace engine {

// One level of a sprite (its picture at one size) cut into tiles a texture each, so that
// only the part the screen shows is ever made. A level that fits one tile is one texture
// of its own size. Larger levels are cut on a grid; each tile texture carries a border of
// one texel on every side copied from its neighbours (or from its own edge at the
// picture's edge), so linear filtering across a seam reads the same texels as it would
// inside one texture.
class TileGrid {
 public:
  static constexpr int kTexturePx = 256;
  static constexpr int kInnerPx = kTexturePx - 2;

  struct Tile {
    Vector2i originPx;     // top-left of the part of the level it holds, border excluded
    Vector2i innerPx;      // that part's size
    int border = 0;        // texels of border around it in the texture (0 or 1)
    Vector2i texturePx;    // the texture's size: inner + 2 x border
    Vector2 uvMin, uvMax;  // the part as fractions of the whole picture, y down
  };
  struct Span {
    int firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;
    bool empty() const { return lastColumn < firstColumn || lastRow < firstRow; }
  };

  explicit TileGrid(Vector2i levelPx);

  Vector2i levelPx() const { return levelPx_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int tileCount() const { return columns_ * rows_; }
  bool single() const { return tileCount() == 1; }
  int index(int column, int row) const { return row * columns_ + column; }
  Tile tile(int column, int row) const;
  Tile tile(int index) const { return tile(index % columns_, index / columns_); }
  // Where in a tile's texture a point of the picture (uv, y down) lies, in [0, 1].
  static Vector2 textureCoord(const Tile& tile, Vector2 levelSizePx, Vector2 uv);
  // The tiles a uv rectangle of the picture meets (touching an edge is not meeting).
  Span tilesMeeting(Vector2 uvMin, Vector2 uvMax) const;
  // Copies the tile's outermost texels into the border where it lies at the picture's
  // edge; a rasteriser drew the border there from beyond the picture.
  void fillOuterBorder(int index, RasterImage& image) const;

 private:
  Vector2i levelPx_;
  int columns_ = 1;
  int rows_ = 1;
};

}  // namespace engine
