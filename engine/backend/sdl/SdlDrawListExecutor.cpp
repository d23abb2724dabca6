#include "engine/backend/sdl/SdlDrawListExecutor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

float distance(Vector2 a, Vector2 b) { return (a - b).length(); }

void drawTinted(SDL_Renderer* renderer, SDL_Texture* texture, Vector2i sizePx, float scale,
                Vector2 anchorPx, Vector2 anchor, float rotationDeg, Color color) {
  const float w = static_cast<float>(sizePx.x) * scale;
  const float h = static_cast<float>(sizePx.y) * scale;
  const SDL_FRect dst{anchorPx.x - anchor.x * w, anchorPx.y - anchor.y * h, w, h};
  const SDL_FPoint pivot{anchor.x * w, anchor.y * h};
  const SDL_Color c = toSdl(color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  // SDL turns clockwise on screen.
  SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -rotationDeg, &pivot, SDL_FLIP_NONE);
}

}  // namespace

SdlDrawListExecutor::SdlDrawListExecutor(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer, rasterizer_), texts_(renderer, rasterizer_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDrawListExecutor::execute(const DrawList& list) {
  for (const DrawList::Command& command : list.commands) {
    switch (command.kind) {
      case DrawList::Command::Kind::clear: {
        const SDL_Color c = toSdl(command.clearColor);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        break;
      }
      case DrawList::Command::Kind::quad:
        drawQuad(command.quad);
        break;
      case DrawList::Command::Kind::text:
        drawText(command.text);
        break;
    }
  }
  sprites_.endFrame();
  texts_.endFrame();
}

void SdlDrawListExecutor::drawQuad(const DrawList::Quad& quad) {
  if (quad.color.a <= 0) return;
  const auto& k = quad.corners;
  SDL_Texture* texture = nullptr;
  if (quad.sprite) {
    texture = sprites_.texture(quad.sprite, {distance(k[0], k[1]), distance(k[0], k[3])});
    if (!texture) return;
  }
  const SDL_Color c = toSdl(quad.color);
  static constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = {{k[i].x, k[i].y}, c, kUv[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

void SdlDrawListExecutor::drawText(const DrawList::Text& text) {
  if (text.color.a <= 0) return;
  const SdlTextTextures::Rendered* r =
      texts_.render(text.text, text.font, text.pixelSize, text.outlinePx, text.alignment);
  if (!r) return;
  const float scale = text.pixelSize / static_cast<float>(r->pixelSize);
  if (r->outline) {
    Color outline = text.outlineColor;
    outline.a *= text.color.a;
    drawTinted(renderer_, r->outline, r->outlineSize, scale, text.position, text.anchor,
               text.rotationDeg, outline);
  }
  // The outlined glyphs are larger by the outline on each side; centre the fill on them.
  Vector2 at = text.position;
  if (r->outline) {
    const float dx = (1 - text.anchor.x * 2) * static_cast<float>(r->outlinePx) * scale;
    const float dy = (1 - text.anchor.y * 2) * static_cast<float>(r->outlinePx) * scale;
    const float rad = text.rotationDeg * std::numbers::pi_v<float> / 180;
    // Rotated with the text so the fill stays centred at any angle.
    at +=
        Vector2{dx * std::cos(rad) + dy * std::sin(rad), -dx * std::sin(rad) + dy * std::cos(rad)};
  }
  drawTinted(renderer_, r->fill, r->fillSize, scale, at, text.anchor, text.rotationDeg, text.color);
}

}  // namespace engine
