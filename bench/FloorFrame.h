#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace bench_support {

// What a floor frame draws: every pixel written once, a shade that moves frame by frame.
inline void writeEveryPixel(void* pixels, int pitch, int width, int height, std::uint32_t shade) {
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = 0; x < width; ++x) row[x] = 0xff000000u | (shade + static_cast<std::uint32_t>(x));
  }
}

// One floor frame through a streaming texture: lock it, write every pixel, copy it to the
// renderer's target and present.
inline void floorFrame(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                       std::uint32_t shade) {
  void* pixels = nullptr;
  int pitch = 0;
  SDL_LockTexture(texture, nullptr, &pixels, &pitch);
  writeEveryPixel(pixels, pitch, width, height, shade);
  SDL_UnlockTexture(texture);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

}  // namespace bench_support
