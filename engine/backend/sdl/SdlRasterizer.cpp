/*
 * Makes RGBA pixels from sprites and texts. A sprite region becomes an SVG whose view is just that
 * region, drawn at the region's pixel size; a text is rendered with a font from fonts_. Both end
 * in takeImage(), which copies the surface out and frees it, and both report failure as an empty
 * image.
 */
#include "engine/backend/sdl/SdlRasterizer.h"

#include "engine/backend/sdl/SvgShapeCuller.h"

#include "engine/render/RenderLimits.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Copies the pixels out as RGBA and frees the surface.
RasterImage takeImage(SDL_Surface* surface) {
  // Takes ownership of `surface`; null, or a failed conversion, gives an empty image.
  RasterImage image;
  if (!surface) return image;
  // The SVG loader already draws RGBA; only other surfaces need converting.
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba) {
    image.size = {rgba->w, rgba->h};
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than its pixels, while the image's
    // rows are packed.
    for (int y = 0; y < rgba->h; ++y) {
      std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                  static_cast<const std::uint8_t*>(rgba->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                  rowBytes);
    }
    SDL_UnlockSurface(rgba);
    // Without a conversion `rgba` is `surface` itself, which is freed once, below.
    if (rgba != surface) SDL_FreeSurface(rgba);
  }
  SDL_FreeSurface(surface);
  return image;
}

int wrapAlignOf(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignment::left:
      break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

RasterImage SdlRasterizer::rasterizeSpriteRegion(const Sprite& sprite, Vector2i levelPx,
                                                 Vector2i originPx, Vector2i sizePx) {
  if (levelPx.x <= 0 || levelPx.y <= 0 || sizePx.x <= 0 || sizePx.y <= 0) return {};
  // Only the region is limited here, since only it gets a surface; the level it is cut from may be
  // larger.
  if (sizePx.x > kMaxSurfaceSidePx || sizePx.y > kMaxSurfaceSidePx) return {};
  // SVG units per level pixel on each axis: the picture is stretched over the level.
  const Vector2 unit{sprite.sourceSize().x / static_cast<float>(levelPx.x),
                     sprite.sourceSize().y / static_cast<float>(levelPx.y)};
  // For a 100-unit wide sprite on a 200 px level, a unit.x of 0.5 puts a region at x 64, 64 px
  // wide, 32 units into the source and makes it 32 units wide.
  const Vector2 viewMin{sprite.sourceOrigin().x + static_cast<float>(originPx.x) * unit.x,
                        sprite.sourceOrigin().y + static_cast<float>(originPx.y) * unit.y};
  const Vector2 viewSize{static_cast<float>(sizePx.x) * unit.x,
                         static_cast<float>(sizePx.y) * unit.y};
  // Two pixels of room around the view: a shape's antialiased edge reaches less than one.
  const float margin = 2 * std::max(unit.x, unit.y);
  const std::string svg = SvgShapeCuller::withoutShapesOutside(
      sprite.svgShowing(viewMin, viewSize, sizePx), {viewMin, viewMin + viewSize}, margin);
  // The stream reads `svg` in place, so the string must live until the loader is done.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return {};
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, sizePx.x, sizePx.y);
  SDL_RWclose(rw);
  RasterImage image = takeImage(surface);
  // A picture that is not empty therefore has exactly the size asked for.
  if (image.size != sizePx) return {};
  return image;
}

RasterImage SdlRasterizer::rasterizeText(const std::string& text, const std::string& fontPattern,
                                         int pixelSize, int outlinePx, TextAlignment alignment) {
  if (text.empty()) return {};
  TTF_Font* font = fonts_.font(fontPattern, pixelSize, outlinePx);
  if (!font) return {};
  // The alignment stays set on the cached font, so it is set on each call: the last text may have
  // used another.
  TTF_SetFontWrappedAlign(font, wrapAlignOf(alignment));
  // Wrap length 0: lines break at newlines only.
  return takeImage(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0));
}

}  // namespace engine
