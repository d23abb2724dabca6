/*
 * Uploads raster images as SDL textures in one of two forms, chosen by the kind of renderer. A
 * software renderer gets a lockable texture with premultiplied words, which pixelsOf later exposes
 * for reading; others get a static texture with the image's bytes unchanged. Creation that fails
 * halfway destroys the texture, so callers receive either a filled one or null.
 */
#include "engine/backend/sdl/SdlTexture.h"

#include "engine/render/RasterImage.h"
#include "engine/render/RenderLimits.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine {

int maxTextureSide(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  int side = kMaxSurfaceSidePx;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    // A reported maximum of 0 means no stated limit, so it must not shrink the side to 0.
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  return side;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A failed query counts as not software, which sends createTexture down the static path.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

namespace {

SDL_Texture* softwareTexture(SDL_Renderer* renderer, const RasterImage& image) {
  // Streaming access is what allows the lock here and again in pixelsOf; SDL refuses to lock a
  // static texture.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, image.size.x, image.size.y);
  if (!texture) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  // SDL gives the pitch in bytes, while the target is addressed in 32-bit words. Rows may be
  // padded, so the stride comes from the pitch and not from the width.
  premultiplyInto(image, static_cast<std::uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(texture);
  return texture;
}

}  // namespace

SDL_Texture* createTexture(SDL_Renderer* renderer, const RasterImage& image) {
  if (image.empty()) return nullptr;
  const int side = maxTextureSide(renderer);
  if (image.size.x > side || image.size.y > side) return nullptr;
  if (isSoftwareRenderer(renderer)) return softwareTexture(renderer, image);
  // RGBA32 names the byte order in memory, so the image's bytes fit on either endianness.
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

PixelImage pixelsOf(SDL_Texture* texture) {
  PixelImage image;
  void* pixels = nullptr;
  int pitch = 0;
  // The null test comes first, and the lock last, so no failure leaves a texture locked. A failure
  // returns a fresh empty image, dropping any size already filled in.
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &image.width, &image.height) != 0 ||
      SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    return {};
  }
  SDL_UnlockTexture(texture);
  image.pixels = static_cast<const std::uint32_t*>(pixels);
  image.pitchPx = pitch / 4;
  return image;
}

}  // namespace engine
