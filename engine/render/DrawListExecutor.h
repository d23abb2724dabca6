#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRenderer.h"

struct SDL_Renderer;

namespace engine {

// Turns a DrawList into SDL_Renderer calls: quads as two-triangle geometry (so any
// affine corner set works), texts from cached TTF textures, tints by modulation.
class DrawListExecutor {
 public:
  explicit DrawListExecutor(SDL_Renderer* renderer);

  // Draws every command in order; does not present.
  void execute(const DrawList& list);

  SpriteRasterizer& sprites() { return sprites_; }
  TextRenderer& texts() { return texts_; }

 private:
  void drawQuad(const DrawList::Quad& quad);
  void drawText(const DrawList::Text& text);

  SDL_Renderer* renderer_;
  SpriteRasterizer sprites_;
  TextRenderer texts_;
};

}  // namespace engine
