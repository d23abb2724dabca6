#include "engine/backend/sdl/SdlSpriteTextures.h"

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SizeBuckets.h"

#include <SDL.h>

namespace engine {

SdlSpriteTextures::~SdlSpriteTextures() {
  for (auto& [key, entry] : cache_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
}

SDL_Texture* SdlSpriteTextures::texture(const std::shared_ptr<Sprite>& sprite, Vector2 drawnPx) {
  if (!sprite) return nullptr;
  const Key key{sprite.get(), SizeBuckets::bucket(drawnPx.x), SizeBuckets::bucket(drawnPx.y)};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry entry;
    entry.sprite = sprite;
    entry.texture = createTexture(
        renderer_, rasterizer_.rasterizeSprite(*sprite, {std::get<1>(key), std::get<2>(key)}));
    it = cache_.emplace(key, std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void SdlSpriteTextures::endFrame() {
  ++frame_;
  std::erase_if(cache_, [this](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    if (item.second.texture) SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace engine
