#include "engine/backend/sdl/SdlDrawListExecutor.h"

#include "engine/render/ScreenCoverage.h"
#include "engine/render/TriangleSplit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <thread>

namespace engine {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Worker threads for a window: half the cores, from one to four (the GPU driver and the
// game want the others). A widening camera asks for a hundred tiles at each size.
// None in a browser page built without threads.
int windowWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;
#else
  const auto cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / 2, 1, 4);
#endif
}

// Without workers nothing would make the tiles a window stands in for: every frame then
// waits for its own, as a screenshot does.
SdlSpriteTextures::Mode modeFor(SdlSpriteTextures::Mode asked, int workers) {
  return workers == 0 ? SdlSpriteTextures::Mode::complete : asked;
}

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

bool axisAligned(const std::array<Vector2, 4>& k) {
  constexpr float kTolerancePx = 1e-3f;
  return std::abs(k[0].y - k[1].y) < kTolerancePx && std::abs(k[0].x - k[3].x) < kTolerancePx;
}

void boundsOf(const std::array<Vector2, 4>& k, Vector2& min, Vector2& max) {
  min = max = k[0];
  for (const Vector2& p : k) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
}

Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

SdlDrawListExecutor::SdlDrawListExecutor(SDL_Renderer* renderer, Mode mode)
    : renderer_(renderer),
      sprites_(renderer, rasterizer_, budget_,
               modeFor(mode, mode == Mode::window ? windowWorkers() : 0),
               mode == Mode::window ? windowWorkers() : 0),
      texts_(renderer, rasterizer_, budget_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlDrawListExecutor::~SdlDrawListExecutor() = default;

void SdlDrawListExecutor::expect(const std::vector<SpritePlan::Entry>& plan) { plan_ = plan; }

void SdlDrawListExecutor::execute(const DrawList& list) {
  Vector2i screen;
  SDL_GetRendererOutputSize(renderer_, &screen.x, &screen.y);
  budget_.setLimit(TextureBudget::limitForScreen(screen));
  sprites_.expect(plan_, screen);
  sprites_.prepare(list, screen);

  items_.clear();
  std::size_t spriteQuad = 0;
  for (const DrawList::Command& command : list.commands) {
    switch (command.kind) {
      case DrawList::Command::Kind::clear:
        items_.push_back(Item::of(Item::Kind::clear, command));
        break;
      case DrawList::Command::Kind::quad:
        addQuad(command, spriteQuad);
        break;
      case DrawList::Command::Kind::text:
        items_.push_back(Item::of(Item::Kind::text, command));
        break;
    }
  }
  hideCovered(screen);

  for (const Item& item : items_) {
    if (item.dropped) continue;
    switch (item.kind) {
      case Item::Kind::clear: {
        const SDL_Color c = toSdl(item.command->clearColor);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        break;
      }
      case Item::Kind::geometry:
        drawGeometry(item, screen);
        break;
      case Item::Kind::text:
        drawText(item.command->text);
        break;
    }
  }
  sprites_.endFrame();
  budget_.endFrame();
}

void SdlDrawListExecutor::addQuad(const DrawList::Command& command, std::size_t& spriteQuad) {
  const DrawList::Quad& quad = command.quad;
  if (!quad.sprite) {
    if (quad.color.a <= 0) return;
    Item item;
    item.color = quad.color;
    item.opaque = quad.color.a >= 1;
    item.corners = quad.corners;
    items_.push_back(item);
    return;
  }
  for (const SdlSpriteTextures::Piece& piece : sprites_.pieces(spriteQuad++)) {
    Item item;
    item.texture = piece.texture;
    item.color = quad.color;
    item.opaque = piece.opaque && channel(quad.color.a) == 255;
    item.corners = {
        pointAt(quad.corners, piece.uvMin), pointAt(quad.corners, {piece.uvMax.x, piece.uvMin.y}),
        pointAt(quad.corners, piece.uvMax), pointAt(quad.corners, {piece.uvMin.x, piece.uvMax.y})};
    item.textureMin = piece.textureOffset + Vector2{piece.uvMin.x * piece.textureScale.x,
                                                    piece.uvMin.y * piece.textureScale.y};
    item.textureMax = piece.textureOffset + Vector2{piece.uvMax.x * piece.textureScale.x,
                                                    piece.uvMax.y * piece.textureScale.y};
    items_.push_back(item);
  }
}

// From the last drawing back to the first: what opaque, screen-aligned drawings above
// cover is left out, and covered bands are cut off what is only partly hidden.
void SdlDrawListExecutor::hideCovered(Vector2i screen) {
  ScreenCoverage coverage(screen);
  bool painted = false;  // a clear above paints over everything under it
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    Item& item = *it;
    if (painted && item.kind != Item::Kind::text) {
      item.dropped = true;
      continue;
    }
    if (item.kind == Item::Kind::text) continue;
    if (item.kind == Item::Kind::clear) {
      item.dropped = coverage.fullyCovered();
      painted = true;
      continue;
    }
    Vector2 min, max;
    boundsOf(item.corners, min, max);
    if (coverage.hides(min, max)) {
      item.dropped = true;
      continue;
    }
    if (!axisAligned(item.corners)) continue;
    Vector2 keepMin = min;
    Vector2 keepMax = max;
    if (!coverage.trim(keepMin, keepMax)) {
      item.dropped = true;
      continue;
    }
    if (keepMin != min || keepMax != max) {
      // Screen x runs along the picture's top edge, y along its left edge (either way).
      const auto& k = item.corners;
      const auto fraction = [](float v, float from, float to) { return (v - from) / (to - from); };
      const float a0 = fraction(keepMin.x, k[0].x, k[1].x);
      const float a1 = fraction(keepMax.x, k[0].x, k[1].x);
      const float b0 = fraction(keepMin.y, k[0].y, k[3].y);
      const float b1 = fraction(keepMax.y, k[0].y, k[3].y);
      const Vector2 lo{std::min(a0, a1), std::min(b0, b1)};
      const Vector2 hi{std::max(a0, a1), std::max(b0, b1)};
      const Vector2 across = k[1] - k[0];
      const Vector2 down = k[3] - k[0];
      const auto at = [&](Vector2 f) { return k[0] + across * f.x + down * f.y; };
      const Vector2 textureMin = lerp(item.textureMin, item.textureMax, lo);
      const Vector2 textureMax = lerp(item.textureMin, item.textureMax, hi);
      item.corners = {at(lo), at({hi.x, lo.y}), at(hi), at({lo.x, hi.y})};
      item.textureMin = textureMin;
      item.textureMax = textureMax;
    }
    if (item.opaque) coverage.cover(keepMin, keepMax);
  }
}

void SdlDrawListExecutor::drawGeometry(const Item& item, Vector2i screen) {
  if (software_ && item.texture && axisAligned(item.corners)) {
    blitRectangle(item, screen);
    return;
  }
  const std::array<TexturedPoint, 4> quad{
      TexturedPoint{item.corners[0], item.textureMin},
      {item.corners[1], {item.textureMax.x, item.textureMin.y}},
      {item.corners[2], item.textureMax},
      {item.corners[3], {item.textureMin.x, item.textureMax.y}}};
  // A pixel of margin: the cut edge then lies off the screen.
  const ClippedPolygon polygon = clipToRect(
      quad, {-1, -1}, {static_cast<float>(screen.x) + 1, static_cast<float>(screen.y) + 1});
  if (polygon.empty()) return;
  const SDL_Color c = toSdl(item.color);
  if (item.texture) {
    // The tint is in the vertices; a blit of the same texture may have left a modulation.
    SDL_SetTextureColorMod(item.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(item.texture, 255);
    SDL_SetTextureBlendMode(item.texture, item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  const std::span<const TexturedPoint> corners(polygon.points.data(),
                                               static_cast<std::size_t>(polygon.count));
  if (software_ && item.texture) {
    // In pieces small enough for the software renderer's integer texture mapping.
    int w = 0, h = 0;
    SDL_QueryTexture(item.texture, nullptr, nullptr, &w, &h);
    triangles_.clear();
    splitTriangles(corners, kSoftwareTriangleBudget / static_cast<float>(std::max({w, h, 1})),
                   triangles_);
    vertices_.clear();
    for (const TexturedPoint& p : triangles_) {
      vertices_.push_back({{p.position.x, p.position.y}, c, {p.uv.x, p.uv.y}});
    }
    SDL_RenderGeometry(renderer_, item.texture, vertices_.data(),
                       static_cast<int>(vertices_.size()), nullptr, 0);
    return;
  }
  SDL_Vertex vertices[8];
  for (int i = 0; i < polygon.count; ++i) {
    const TexturedPoint& p = corners[static_cast<std::size_t>(i)];
    vertices[i] = {{p.position.x, p.position.y}, c, {p.uv.x, p.uv.y}};
  }
  int indices[18];
  int n = 0;
  for (int i = 1; i + 1 < polygon.count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  SDL_RenderGeometry(renderer_, item.texture, vertices, polygon.count, indices, n);
}

// SDL's software renderer turns a screen-aligned textured quad into a blit whose position
// and size it truncates apart, which opens one-pixel seams between neighbouring tiles. The
// rectangle goes to it on whole pixels instead, cut to the screen first.
void SdlDrawListExecutor::blitRectangle(const Item& item, Vector2i screen) {
  const std::array<TexturedPoint, 4> quad{
      TexturedPoint{item.corners[0], item.textureMin},
      {item.corners[1], {item.textureMax.x, item.textureMin.y}},
      {item.corners[2], item.textureMax},
      {item.corners[3], {item.textureMin.x, item.textureMax.y}}};
  const ClippedPolygon polygon =
      clipToRect(quad, {0, 0}, {static_cast<float>(screen.x), static_cast<float>(screen.y)});
  if (polygon.empty()) return;
  Vector2 lo = polygon.points[0].position;
  Vector2 hi = lo;
  Vector2 uvLo = polygon.points[0].uv;
  Vector2 uvHi = uvLo;
  for (int i = 1; i < polygon.count; ++i) {
    const TexturedPoint& p = polygon.points[static_cast<std::size_t>(i)];
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    uvLo = {std::min(uvLo.x, p.uv.x), std::min(uvLo.y, p.uv.y)};
    uvHi = {std::max(uvHi.x, p.uv.x), std::max(uvHi.y, p.uv.y)};
  }
  const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  const SDL_Rect dst{px(lo.x), px(lo.y), px(hi.x) - px(lo.x), px(hi.y) - px(lo.y)};
  if (dst.w <= 0 || dst.h <= 0) return;
  int w = 0, h = 0;
  SDL_QueryTexture(item.texture, nullptr, nullptr, &w, &h);
  const auto texel = [](float uv, int size) {
    return static_cast<int>(std::lround(uv * static_cast<float>(size)));
  };
  SDL_Rect src{texel(uvLo.x, w), texel(uvLo.y, h), 0, 0};
  src.w = std::max(1, texel(uvHi.x, w) - src.x);
  src.h = std::max(1, texel(uvHi.y, h) - src.y);
  const int flip = (item.corners[1].x < item.corners[0].x ? SDL_FLIP_HORIZONTAL : 0) |
                   (item.corners[3].y < item.corners[0].y ? SDL_FLIP_VERTICAL : 0);
  const SDL_Color c = toSdl(item.color);
  SDL_SetTextureColorMod(item.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(item.texture, c.a);
  SDL_SetTextureBlendMode(item.texture, item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyEx(renderer_, item.texture, &src, &dst, 0, nullptr,
                   static_cast<SDL_RendererFlip>(flip));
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
