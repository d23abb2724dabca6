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

  // The part of the sprite drawn `levelPx` large that starts at `originPx` (it may start
  // or reach beyond the picture, which is transparent there) and is `sizePx` large. Empty
  // when it cannot be drawn. Called from worker threads, several at once and while the
  // main thread renders texts: it keeps no state between calls.
  virtual RasterImage rasterizeSpriteRegion(const Sprite& sprite, Vector2i levelPx,
                                            Vector2i originPx, Vector2i sizePx) = 0;
  // The whole sprite drawn to exactly `sizePx`.
  RasterImage rasterizeSprite(const Sprite& sprite, Vector2i sizePx) {
    return rasterizeSpriteRegion(sprite, sizePx, {0, 0}, sizePx);
  }
  // White glyphs `pixelSize` pixels to the em, tinted when drawn, lines broken at newlines
  // only and lined up by `alignment`. With `outlinePx` > 0, the glyphs' outline of that
  // width instead, drawn around the same text. Empty for an empty text or when no font
  // matches the fontconfig pattern. Main thread only.
  virtual RasterImage rasterizeText(const std::string& text, const std::string& fontPattern,
                                    int pixelSize, int outlinePx, TextAlignment alignment) = 0;
};

}  // namespace engine
