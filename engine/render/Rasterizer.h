#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/RasterImage.h"
#include "engine/render/TextLayout.h"

#include <string>

namespace engine {

class Sprite;

// The part of drawing that needs an SVG library and fonts: sprites and texts turned into
// pixels. A backend's renderer owns one and makes its textures from what it returns, so a
// new renderer can reuse a rasteriser or bring its own.
class Rasterizer {
 public:
  virtual ~Rasterizer() = default;

  // The sprite drawn to exactly `sizePx`; empty when it cannot be drawn.
  virtual RasterImage rasterizeSprite(const Sprite& sprite, Vector2i sizePx) = 0;
  // White glyphs `pixelSize` pixels to the em, tinted when drawn, lines broken at newlines
  // only and lined up by `alignment`. With `outlinePx` > 0, the glyphs' outline of that
  // width instead, drawn around the same text. Empty for an empty text or when no font
  // matches the fontconfig pattern.
  virtual RasterImage rasterizeText(const std::string& text, const std::string& fontPattern,
                                    int pixelSize, int outlinePx, TextAlignment alignment) = 0;
};

}  // namespace engine
