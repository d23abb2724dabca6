#include "engine/backend/sdl/SdlTexture.h"

#include "engine/render/RasterImage.h"
#include "engine/render/RenderLimits.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

int maxTextureSide(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  int side = kMaxSurfaceSidePx;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  return side;
}

SDL_Texture* createTexture(SDL_Renderer* renderer, const RasterImage& image) {
  if (image.empty()) return nullptr;
  const int side = maxTextureSide(renderer);
  if (image.size.x > side || image.size.y > side) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.size.x, image.size.y);
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.size.x * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace engine
