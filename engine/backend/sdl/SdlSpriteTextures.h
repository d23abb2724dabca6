#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Rasterizer;
class Sprite;

// Sprites as textures of one SDL_Renderer at the size they are drawn, cached per sprite
// and size bucket. Textures unused for a while are let go.
class SdlSpriteTextures {
 public:
  SdlSpriteTextures(SDL_Renderer* renderer, Rasterizer& rasterizer)
      : renderer_(renderer), rasterizer_(rasterizer) {}
  ~SdlSpriteTextures();
  SdlSpriteTextures(const SdlSpriteTextures&) = delete;
  SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

  // A texture for drawing `sprite` about `drawnPx` pixels large; null if it cannot be
  // rasterised (the failure is remembered, not retried every frame).
  SDL_Texture* texture(const std::shared_ptr<Sprite>& sprite, Vector2 drawnPx);

  // Call once a frame: drops textures not used for `kKeepFrames` frames.
  void endFrame();
  std::size_t cachedCount() const { return cache_.size(); }

 private:
  static constexpr std::uint64_t kKeepFrames = 300;
  struct Entry {
    std::shared_ptr<Sprite> sprite;  // keeps the key's address from being reused
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  using Key = std::tuple<const Sprite*, int, int>;

  SDL_Renderer* renderer_;
  Rasterizer& rasterizer_;
  std::map<Key, Entry> cache_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
