#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct RasterImage;

// A texture of `renderer` holding `image`, alpha-blended and linearly filtered the way
// sprites and texts are drawn; null for an empty image or when SDL cannot make one.
SDL_Texture* createTexture(SDL_Renderer* renderer, const RasterImage& image);

}  // namespace engine
