#include "engine/backend/sdl/SdlTexture.h"

#include "engine/render/RasterImage.h"

#include <SDL.h>

namespace engine {

SDL_Texture* createTexture(SDL_Renderer* renderer, const RasterImage& image) {
  if (image.empty()) return nullptr;
  // SDL only reads the pixels through this surface; the image keeps them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.size.x, image.size.y, 32,
      image.size.x * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

}  // namespace engine
