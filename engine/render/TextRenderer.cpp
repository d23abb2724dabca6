/*
 * Renders strings as white textures, a fill and optionally an outline, and caches them by text,
 * font, size, outline width and alignment. Colour is not in the key, so one entry serves every
 * tint. render stamps the entry it finds or makes with the current frame, and endFrame frees those
 * not asked for lately. The pointer render returns leads into the cache, so it must not be kept
 * past endFrame.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/SizeBuckets.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

SDL_Texture* whiteTexture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                          int wrapAlign, Vector2i& size) {
  // The alignment is state held by the font, not an argument of the render call, so it is set
  // again before each text.
  TTF_SetFontWrappedAlign(font, wrapAlign);
  // Wrap length 0: lines break at newlines only.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0);
  if (!surface) return nullptr;
  size = {surface->w, surface->h};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

}  // namespace

TextRenderer::~TextRenderer() {
  for (auto& [key, entry] : cache_) {
    if (entry.rendered.fill) SDL_DestroyTexture(entry.rendered.fill);
    if (entry.rendered.outline) SDL_DestroyTexture(entry.rendered.outline);
  }
}

const TextRenderer::Rendered* TextRenderer::render(const std::string& text,
                                                   const std::string& fontPattern, float pixelSize,
                                                   float outlinePx, TextAlignment alignment) {
  // The negation also rejects a NaN size.
  if (text.empty() || !(pixelSize > 0)) return nullptr;
  // A swelling word would otherwise render a new texture every frame.
  const int size = std::min(kMaxPixelSize, SizeBuckets::bucket(pixelSize));
  // The outline is scaled by the same ratio as the glyphs: 3 px asked for at size 40, if the
  // bucket is 48, becomes round(3.6) = 4. A thin outline is kept at 1 or more so that rounding
  // cannot remove it.
  const int outline =
      outlinePx > 0 ? std::max(1, static_cast<int>(std::lround(outlinePx * size / pixelSize))) : 0;
  Key key{text, fontPattern, size, outline, static_cast<int>(alignment)};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry entry;
    const int wrapAlign = alignment == TextAlignment::center  ? TTF_WRAPPED_ALIGN_CENTER
                          : alignment == TextAlignment::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT;
    if (TTF_Font* font = fonts_.font(fontPattern, size)) {
      Rendered& r = entry.rendered;
      r.pixelSize = size;
      r.fill = whiteTexture(renderer_, font, text, wrapAlign, r.fillSize);
      if (outline > 0) {
        if (TTF_Font* outlined = fonts_.font(fontPattern, size, outline)) {
          r.outline = whiteTexture(renderer_, outlined, text, wrapAlign, r.outlineSize);
          r.outlinePx = outline;
        }
      }
      // The fill alone decides success; a text whose outline could not be made is still returned.
      entry.ok = r.fill != nullptr;
    }
    // Failures are cached as well, so a missing font is not looked up each frame. Such an entry is
    // tried anew only once it has aged out.
    it = cache_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.ok ? &it->second.rendered : nullptr;
}

void TextRenderer::endFrame() {
  ++frame_;
  std::erase_if(cache_, [this](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    if (item.second.rendered.fill) SDL_DestroyTexture(item.second.rendered.fill);
    if (item.second.rendered.outline) SDL_DestroyTexture(item.second.rendered.outline);
    return true;
  });
}

}  // namespace engine
