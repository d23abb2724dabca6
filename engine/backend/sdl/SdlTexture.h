#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct RasterImage;

// The largest texture side `renderer` takes: its own maximum, and never more than the
// engine's (kMaxSurfaceSidePx; SDL's software renderer states none).
int maxTextureSide(SDL_Renderer* renderer);

// A texture of `renderer` holding `image`, alpha-blended and linearly filtered the way
// sprites and texts are drawn; null for an empty image, one larger than the renderer
// takes, or when SDL cannot make one.
SDL_Texture* createTexture(SDL_Renderer* renderer, const RasterImage& image);

}  // namespace engine
