#pragma once

#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/backend/sdl/SdlSpriteTextures.h"
#include "engine/backend/sdl/SdlTextTextures.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;

namespace engine {

// Turns a DrawList into SDL_Renderer calls: quads as two-triangle geometry (so any
// affine corner set works), texts from cached TTF textures, tints by modulation.
class SdlDrawListExecutor {
 public:
  explicit SdlDrawListExecutor(SDL_Renderer* renderer);

  // Draws every command in order; does not present.
  void execute(const DrawList& list);

 private:
  void drawQuad(const DrawList::Quad& quad);
  void drawText(const DrawList::Text& text);

  SDL_Renderer* renderer_;
  SdlRasterizer rasterizer_;
  SdlSpriteTextures sprites_;
  SdlTextTextures texts_;
};

}  // namespace engine
