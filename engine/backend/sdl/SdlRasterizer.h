#pragma once

#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/render/Rasterizer.h"

namespace engine {

// Sprites through SDL_image's SVG loader (any part of one, by showing that part of its
// view box), texts through SDL_ttf with fonts that fontconfig finds.
class SdlRasterizer final : public Rasterizer {
 public:
  RasterImage rasterizeSpriteRegion(const Sprite& sprite, Vector2i levelPx, Vector2i originPx,
                                    Vector2i sizePx) override;
  RasterImage rasterizeText(const std::string& text, const std::string& fontPattern, int pixelSize,
                            int outlinePx, TextAlignment alignment) override;

 private:
  SdlFontLibrary fonts_;
};

}  // namespace engine
