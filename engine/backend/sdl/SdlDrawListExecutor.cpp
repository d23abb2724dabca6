#include "engine/backend/sdl/SdlDrawListExecutor.h"

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/render/QuadClip.h"
#include "engine/render/ScreenCoverage.h"
#include "engine/render/TileCache.h"

#include <SDL.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

namespace engine {
namespace {

// Clamped first, because a value out of range would wrap in the cast: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

constexpr int kMaxRasterWorkers = 2;

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// The cores this process may run on (on Linux, those its affinity allows: a game started
// on two cores of a larger machine has two). A browser page built without threads asks
// nothing of it.
[[maybe_unused]] int usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Raster workers for a window: half the cores, one or two (the GPU driver and the game
// want the others). Each holds a whole parsed sprite and its pixels while it works, some
// 2.5 MB of the peak memory a worker, and the disk cache leaves them little to do after
// the first launch. None in a browser page built without threads: its frames make the
// tiles themselves.
int windowWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;
#else
  return std::clamp(usableCores() / 2, 1, kMaxRasterWorkers);
#endif
}

// Threads drawing a software frame, the frame's own among them: every core, up to four.
// The frame waits for them, and the raster workers give way to them.
int windowCompositorThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;
#else
  return std::clamp(usableCores(), 1, 4);
#endif
}

// Corners of a `sizePx` picture drawn at `scale`, its `anchor` point (0 to 1 across it) at
// `anchorPx`, turned by `rotationDeg` (counter-clockwise on screen) about that point.
std::array<Vector2, 4> turnedCorners(Vector2i sizePx, float scale, Vector2 anchorPx, Vector2 anchor,
                                     float rotationDeg) {
  const float w = static_cast<float>(sizePx.x) * scale;
  const float h = static_cast<float>(sizePx.y) * scale;
  // Screen y points down, so a counter-clockwise turn needs the negative angle. A 100 by 50
  // picture anchored at its middle and turned 90 degrees has its top-left offset (-50, -25) moved
  // to (-25, 50), below and to the left of the anchor.
  const float rad = -rotationDeg * std::numbers::pi_v<float> / 180;
  const float c = std::cos(rad);
  const float s = std::sin(rad);
  std::array<Vector2, 4> corners;
  const Vector2 from[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector2 p{(from[i].x - anchor.x) * w, (from[i].y - anchor.y) * h};
    corners[i] = anchorPx + Vector2{p.x * c - p.y * s, p.x * s + p.y * c};
  }
  return corners;
}

// Where a text's fill is anchored. The outlined glyphs are larger by the outline on each
// side; the fill is centred on them.
Vector2 fillPosition(const DrawList::Text& text, const SdlTextTextures::Rendered& r, float scale) {
  Vector2 at = text.position;
  if (!r.outline) return at;
  // The shift runs from plus the outline at anchor 0, through nothing at 0.5, to minus the outline
  // at 1. With a 3 pixel outline at scale 1, a top-left anchored fill moves by (3, 3); a
  // bottom-right one by (-3, -3).
  const float dx = (1 - text.anchor.x * 2) * static_cast<float>(r.outlinePx) * scale;
  const float dy = (1 - text.anchor.y * 2) * static_cast<float>(r.outlinePx) * scale;
  const float rad = text.rotationDeg * std::numbers::pi_v<float> / 180;
  // Rotated with the text so the fill stays centred at any angle.
  return at +
         Vector2{dx * std::cos(rad) + dy * std::sin(rad), -dx * std::sin(rad) + dy * std::cos(rad)};
}

// The pivot is relative to `dst`, so the anchor lands on `anchorPx` at any angle, as in
// turnedCorners(), which places the same texts for the compositor. The tint stays set on the
// texture, so it is written before every copy.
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

// True for an upright or mirrored picture, whose top edge is level and left edge vertical. A
// quarter turn fails the test, which lets hideCovered() match x to the top edge and y to the left
// one.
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

// The composed frame's pixel format: the window's own where it keeps the same words with
// the alpha byte unused (an X server's 24-bit screen), so SDL copies the frame over as it
// is instead of converting every pixel; otherwise ours.
Uint32 frameFormat(SDL_Renderer* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  if (window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) {
    return SDL_PIXELFORMAT_RGB888;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

SdlDrawListExecutor::SdlDrawListExecutor(SDL_Renderer* renderer, Mode mode, int compositorThreads)
    : renderer_(renderer),
      sprites_(renderer, rasterizer_, budget_, mode, mode == Mode::window ? windowWorkers() : 0),
      texts_(renderer, rasterizer_, budget_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  software_ = isSoftwareRenderer(renderer_);
  window_ = mode == Mode::window;
  // The first picture is held back until it is complete, as after a scene load.
  if (window_) holdFrames_ = kMaxHeldFrames;
  if (software_) {
    if (compositorThreads <= 0)
      compositorThreads = mode == Mode::window ? windowCompositorThreads() : 1;
    compositor_ = std::make_unique<SoftwareCompositor>(compositorThreads);
  }
}

// Must run while the renderer still exists: destroying an SDL renderer also frees its textures.
SdlDrawListExecutor::~SdlDrawListExecutor() {
  if (frame_) SDL_DestroyTexture(frame_);
}

void SdlDrawListExecutor::useDiskCache(const std::filesystem::path& folder,
                                       SdlSpriteTextures::LogSink log) {
  sprites_.useCache(std::make_unique<TileCache>(folder), std::move(log));
}

void SdlDrawListExecutor::expect(const std::vector<SpritePlan::Entry>& plan) { plan_ = plan; }

void SdlDrawListExecutor::execute(const DrawList& list) {
  Vector2i screen;
  SDL_GetRendererOutputSize(renderer_, &screen.x, &screen.y);
  budget_.setLimit(TextureBudget::limitForScreen(screen));
  sprites_.expect(plan_, screen);
  // Only the software renderer keeps its last picture whole (in the window's pixels or in
  // frame_) to show again; before the first there is nothing to show. Without workers (a
  // browser page) the first picture is not held: nothing makes its tiles meanwhile but
  // these frames, and the page's canvas would show black instead of the window's nothing.
  SDL_Surface* shownIn = windowSurface(screen);
  const bool lastPicture =
      software_ && ((shownIn && shownIn == composedIn_) || (frame_ && framePx_ == screen));
  const bool holdsFirst = !drewAny_ && !sprites_.rastersInline();
  const bool mayHold = holdFrames_ > 0 && window_ && (lastPicture || holdsFirst);
  if (!mayHold) holdFrames_ = 0;
  sprites_.prepare(list, screen, !mayHold);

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

  drew_ = true;
  // Texts are made while the tiles are (the workers make those), not after them.
  if (mayHold && (!renderTexts(kTextBudgetMs) || !sprites_.exact())) {
    if (lastPicture) {
      --holdFrames_;
      // The window's pixels show it still; a texture's is copied over them again.
      if (!shownIn || shownIn != composedIn_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    } else {
      const auto now = std::chrono::steady_clock::now();
      if (firstHeld_ == std::chrono::steady_clock::time_point{}) firstHeld_ = now;
      if (std::chrono::duration<double, std::milli>(now - firstHeld_).count() >=
          kMaxFirstPictureWaitMs) {
        holdFrames_ = 0;  // the next frame shows what there is
      }
      drew_ = false;
    }
  } else {
    holdFrames_ = 0;
    if (software_) {
      compose(screen, shownIn);
    } else {
      drawItems(screen);
    }
  }
  drewAny_ = drewAny_ || drew_;
  sprites_.endFrame();
  texts_.endFrame();
  budget_.endFrame();
}

void SdlDrawListExecutor::drawItems(Vector2i screen) {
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
    item.pixels = piece.pixels;
    item.pixelsId = piece.pixelsId;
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
    // Texts neither hide anything nor are dropped, even below a clear: their glyphs leave gaps,
    // and they are simply painted over in order.
    if (item.kind == Item::Kind::text) continue;
    if (item.kind == Item::Kind::clear) {
      // The clear itself is needless once opaque drawings fill the screen, but it still hides
      // everything earlier, so `painted` is set either way.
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
    // A turned picture may be dropped whole by its bounds, but is not trimmed and does not cover:
    // its bounds take in corners it leaves bare.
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
      // For a picture from x = 100 to 300 kept from 150, a0 is 0.25 and a1 is 1. Mirrored, from
      // 300 to 100, the same band gives 0.75 and 0, which is why the min and max follow.
      const float a0 = fraction(keepMin.x, k[0].x, k[1].x);
      const float a1 = fraction(keepMax.x, k[0].x, k[1].x);
      const float b0 = fraction(keepMin.y, k[0].y, k[3].y);
      const float b1 = fraction(keepMax.y, k[0].y, k[3].y);
      const Vector2 lo{std::min(a0, a1), std::min(b0, b1)};
      const Vector2 hi{std::max(a0, a1), std::max(b0, b1)};
      const Vector2 across = k[1] - k[0];
      const Vector2 down = k[3] - k[0];
      const auto at = [&](Vector2 f) { return k[0] + across * f.x + down * f.y; };
      // Both ends are worked out before either is stored, because the second still needs the old
      // textureMin.
      const Vector2 textureMin = lerp(item.textureMin, item.textureMax, lo);
      const Vector2 textureMax = lerp(item.textureMin, item.textureMax, hi);
      item.corners = {at(lo), at({hi.x, lo.y}), at(hi), at({lo.x, hi.y})};
      item.textureMin = textureMin;
      item.textureMax = textureMax;
    }
    // Only the kept part is added, since the rest was already covered. Translucent items get
    // trimmed but never cover.
    if (item.opaque) coverage.cover(keepMin, keepMax);
  }
}

void SdlDrawListExecutor::drawGeometry(const Item& item, Vector2i screen) {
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
    // The tint travels in the vertex colours, so the texture's own modulation is kept neutral.
    SDL_SetTextureColorMod(item.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(item.texture, 255);
    SDL_SetTextureBlendMode(item.texture, item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  // Four corners cut by four edges give at most eight points, and a fan over eight has six
  // triangles, so 18 indices. A five-sided result gives 0 1 2, 0 2 3, 0 3 4.
  SDL_Vertex vertices[8];
  for (int i = 0; i < polygon.count; ++i) {
    const TexturedPoint& p = polygon.points[static_cast<std::size_t>(i)];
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

// A window's software renderer shows the window's own pixels (SDL's window surface), and
// where those are 0xAARRGGBB words, the alpha byte kept or unused, the frame is composed
// right there: nothing is copied over them when it is shown. Null where they cannot be
// (another renderer, a surface's, another format or size).
SDL_Surface* SdlDrawListExecutor::windowSurface(Vector2i screen) const {
  if (!software_ || !window_) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0 ||
      surface->w != screen.x || surface->h != screen.y) {
    return nullptr;
  }
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

void SdlDrawListExecutor::compose(Vector2i screen, SDL_Surface* shownIn) {
  if (screen.x <= 0 || screen.y <= 0) return;
  addDraws();
  if (shownIn) {
    // Nothing else writes the window's pixels: they still show the last frame composed there.
    PixelTarget target{static_cast<std::uint32_t*>(shownIn->pixels), screen.x, screen.y,
                       shownIn->pitch / 4};
    target.holdsLastFrame = shownIn == composedIn_;
    compositor_->compose(draws_, target);
    composedIn_ = shownIn;
    return;
  }
  composedIn_ = nullptr;
  if (!frame_ || framePx_ != screen) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, frameFormat(renderer_), SDL_TEXTUREACCESS_STREAMING,
                               screen.x, screen.y);
    framePx_ = screen;
    if (!frame_) return;
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) return;
  compositor_->compose(draws_,
                       {static_cast<std::uint32_t*>(pixels), screen.x, screen.y, pitch / 4});
  SDL_UnlockTexture(frame_);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

void SdlDrawListExecutor::addDraws() {
  draws_.clear();
  using Draw = SoftwareCompositor::Draw;
  for (const Item& item : items_) {
    if (item.dropped) continue;
    switch (item.kind) {
      case Item::Kind::clear: {
        Draw d;
        d.kind = Draw::Kind::clear;
        d.color = item.command->clearColor;
        draws_.push_back(d);
        break;
      }
      case Item::Kind::geometry: {
        Draw d;
        d.kind = item.texture || item.pixels.pixels ? Draw::Kind::picture : Draw::Kind::fill;
        if (item.pixels.pixels) {
          d.image = item.pixels;
          d.imageId = item.pixelsId;
        } else if (item.texture) {
          d.image = pixelsOf(item.texture);
          d.imageId = imageIdOf(item.texture);
        }
        d.corners = item.corners;
        d.textureMin = item.textureMin;
        d.textureMax = item.textureMax;
        d.color = item.color;
        d.opaque = item.opaque;
        draws_.push_back(d);
        break;
      }
      case Item::Kind::text:
        addTextDraws(item.command->text);
        break;
    }
  }
}

// A texture's pixels are written once, when it is made, so its number stands for them. A
// texture made later at the same address starts without one and gets a new number.
std::uint64_t SdlDrawListExecutor::imageIdOf(SDL_Texture* texture) {
  if (void* id = SDL_GetTextureUserData(texture)) return reinterpret_cast<std::uintptr_t>(id);
  const std::uint64_t id = ++lastImageId_;
  // The word SDL keeps for us holds the number itself; it is never followed as a pointer.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  return id;
}

// The clock is read before each text, so one slow text can overrun the budget but the next is put
// off. The following call starts again from the first item.
bool SdlDrawListExecutor::renderTexts(double budgetMs) {
  const auto start = std::chrono::steady_clock::now();
  for (const Item& item : items_) {
    if (item.kind != Item::Kind::text) continue;
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() > budgetMs) {
      return false;
    }
    renderText(item.command->text);
  }
  return true;
}

const SdlTextTextures::Rendered* SdlDrawListExecutor::renderText(const DrawList::Text& text) {
  return texts_.render(text.text, text.font, text.pixelSize, text.outlinePx, text.alignment);
}

SdlDrawListExecutor::TextParts SdlDrawListExecutor::textParts(const DrawList::Text& text) {
  TextParts out;
  if (text.color.a <= 0) return out;
  const SdlTextTextures::Rendered* r = renderText(text);
  if (!r) return out;
  // Textures may be rendered at another size than asked: 30 wanted from a 32 pixel rendering draws
  // at 0.9375.
  out.scale = text.pixelSize / static_cast<float>(r->pixelSize);
  if (r->outline) {
    Color outline = text.outlineColor;
    // The outline fades with the text: 0.8 under a text alpha of 0.5 becomes 0.4.
    outline.a *= text.color.a;
    out.parts[out.count++] = {r->outline, r->outlineSize, text.position, outline};
  }
  out.parts[out.count++] = {r->fill, r->fillSize, fillPosition(text, *r, out.scale), text.color};
  return out;
}

void SdlDrawListExecutor::addTextDraws(const DrawList::Text& text) {
  const TextParts t = textParts(text);
  for (int i = 0; i < t.count; ++i) {
    const TextPart& part = t.parts[static_cast<std::size_t>(i)];
    SoftwareCompositor::Draw d;
    d.image = pixelsOf(part.texture);
    d.imageId = imageIdOf(part.texture);
    d.corners = turnedCorners(part.sizePx, t.scale, part.anchorPx, text.anchor, text.rotationDeg);
    d.color = part.color;
    draws_.push_back(d);
  }
}

void SdlDrawListExecutor::drawText(const DrawList::Text& text) {
  const TextParts t = textParts(text);
  for (int i = 0; i < t.count; ++i) {
    const TextPart& part = t.parts[static_cast<std::size_t>(i)];
    drawTinted(renderer_, part.texture, part.sizePx, t.scale, part.anchorPx, text.anchor,
               text.rotationDeg, part.color);
  }
}

}  // namespace engine
