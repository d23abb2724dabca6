/*
 * Rasterises a sprite's SVG text into SDL textures and caches them by sprite and bucketed width
 * and height. A lookup makes the texture on a miss and stamps it with the current frame; endFrame
 * frees those left unused too long. The cache owns what texture returns, so callers must not
 * destroy it.
 */
#include "engine/render/SpriteRasterizer.h"

#include "engine/render/SizeBuckets.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

// SDL textures belong to their renderer, so this has to run before renderer_ is destroyed.
SpriteRasterizer::~SpriteRasterizer() {
  for (auto& [key, entry] : cache_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
}

SDL_Surface* SpriteRasterizer::rasterize(const Sprite& sprite, Vector2i size) {
  const std::string& svg = sprite.svgText();
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size.x, size.y);
  SDL_RWclose(rw);
  return surface;
}

SDL_Texture* SpriteRasterizer::texture(const std::shared_ptr<Sprite>& sprite, Vector2 drawnPx) {
  if (!sprite) return nullptr;
  const Key key{sprite.get(), SizeBuckets::bucket(drawnPx.x), SizeBuckets::bucket(drawnPx.y)};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry entry;
    entry.sprite = sprite;
    // Rasterised at the bucket's size, not the drawn one, so all sizes in a bucket share one
    // texture.
    if (SDL_Surface* surface = rasterize(*sprite, {std::get<1>(key), std::get<2>(key)})) {
      entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      SDL_FreeSurface(surface);
      if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
      }
    }
    // A failure is stored too, as a null texture, so a sprite that cannot be rasterised is not
    // tried again on each draw.
    it = cache_.emplace(key, std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void SpriteRasterizer::endFrame() {
  ++frame_;
  std::erase_if(cache_, [this](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    if (item.second.texture) SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace engine
