#pragma once

#include "engine/render/SoftwareCompositor.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct RasterImage;

// The largest texture side `renderer` takes: its own maximum, and never more than the
// engine's (kMaxSurfaceSidePx; SDL's software renderer states none).
int maxTextureSide(SDL_Renderer* renderer);

// Whether `renderer` is SDL's software renderer, whose frames the SoftwareCompositor draws.
bool isSoftwareRenderer(SDL_Renderer* renderer);

// A texture of `renderer` holding `image`, alpha-blended and linearly filtered the way
// sprites and texts are drawn; null for an empty image, one larger than the renderer
// takes, or when SDL cannot make one. A software renderer's holds the pixels
// premultiplied, as 0xAARRGGBB words, for the compositor to read (pixelsOf).
SDL_Texture* createTexture(SDL_Renderer* renderer, const RasterImage& image);

// The pixels of a texture createTexture made for a software renderer. They stay where
// they are for as long as the texture lives: that renderer's textures are plain surfaces
// in memory, and locking one only tells where its pixels are.
PixelImage pixelsOf(SDL_Texture* texture);

}  // namespace engine
