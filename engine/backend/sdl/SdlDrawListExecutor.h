#pragma once

#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/backend/sdl/SdlSpriteTextures.h"
#include "engine/backend/sdl/SdlTextTextures.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareCompositor.h"
#include "engine/render/SpritePlan.h"
#include "engine/render/TextureBudget.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Turns a DrawList into SDL_Renderer calls: sprites as two-triangle geometry of their
// tiles (so any affine corner set works), cut to the screen; texts from cached TTF
// textures; tints by modulation. Going through the frame from its last drawing to its
// first, it leaves out what opaque drawings above will hide, and draws opaque tiles
// without blending. With SDL's software renderer the frame is drawn by a
// SoftwareCompositor on several threads into one texture, which SDL then shows.
class SdlDrawListExecutor {
 public:
  using Mode = SdlSpriteTextures::Mode;
  // After a scene load, at most this many frames (a fifth of a second) show the last
  // picture while the new scene's pictures and texts are made on the workers and a few
  // milliseconds a frame here, until every tile is there at its own size; then the frame
  // shows what there is. A window's first picture waits the same way, showing nothing.
  static constexpr int kMaxHeldFrames = 12;
  // A window's first picture waits at most this long, however many frames pass meanwhile
  // (with nothing on the screen the frame loop only checks every few milliseconds).
  static constexpr double kMaxFirstPictureWaitMs = 200;
  static constexpr double kTextBudgetMs = 4;

  // A window's executor rasterises on worker threads and shows what is ready; a
  // screenshot's (Mode::complete) waits for every tile. A software frame is drawn on
  // `compositorThreads` threads (0: a window's on the cores there are, a screenshot's on one).
  explicit SdlDrawListExecutor(SDL_Renderer* renderer, Mode mode = Mode::window,
                               int compositorThreads = 0);
  ~SdlDrawListExecutor();
  SdlDrawListExecutor(const SdlDrawListExecutor&) = delete;
  SdlDrawListExecutor& operator=(const SdlDrawListExecutor&) = delete;

  // Keeps the tiles it makes in `folder` and takes those kept there before making any;
  // a damaged file is reported through `log` once. Before the first frame.
  void useDiskCache(const std::filesystem::path& folder, SdlSpriteTextures::LogSink log);
  // The sprites the scene will show (see SpritePlan).
  void expect(const std::vector<SpritePlan::Entry>& plan);
  // A new scene: its first frames may show the last picture while theirs is made.
  void sceneLoaded() {
    holdFrames_ = kMaxHeldFrames;
    sprites_.sceneLoaded();
  }
  // Draws every command in order; does not present.
  void execute(const DrawList& list);
  // Whether the last execute() drew a picture (a window's first may be held back).
  bool drewLastFrame() const { return drew_; }
  // Whether each frame covers the whole target (SDL's software renderer: one picture
  // composed and copied over it), so nothing need be cleared first.
  bool composesWholeFrames() const { return software_; }

 private:
  struct Item {
    enum class Kind { clear, geometry, text } kind = Kind::geometry;
    const DrawList::Command* command = nullptr;  // clears and texts
    SDL_Texture* texture = nullptr;
    // A software renderer's sprite tile, in place of a texture (see SdlSpriteTextures).
    PixelImage pixels;
    std::uint64_t pixelsId = 0;
    Color color;
    bool opaque = false;
    // Screen corners of the part drawn (top-left, top-right, bottom-right, bottom-left of
    // its picture) and where those corners are in the texture.
    std::array<Vector2, 4> corners{};
    Vector2 textureMin, textureMax;
    bool dropped = false;

    static Item of(Kind kind, const DrawList::Command& command) {
      Item item;
      item.kind = kind;
      item.command = &command;
      return item;
    }
  };
  void addQuad(const DrawList::Command& command, std::size_t& spriteQuad);
  void hideCovered(Vector2i screen);
  // The accelerated renderer's frame: each item as SDL calls.
  void drawItems(Vector2i screen);
  void drawGeometry(const Item& item, Vector2i screen);
  // A text's textures as drawn, outline first: each with the point its anchor goes to and
  // its tint, all at one scale. None for an invisible text or one that cannot be rendered.
  struct TextPart {
    SDL_Texture* texture = nullptr;
    Vector2i sizePx;
    Vector2 anchorPx;
    Color color;
  };
  struct TextParts {
    float scale = 1;
    int count = 0;
    std::array<TextPart, 2> parts;
  };
  const SdlTextTextures::Rendered* renderText(const DrawList::Text& text);
  TextParts textParts(const DrawList::Text& text);
  void drawText(const DrawList::Text& text);
  // The software renderer's frame: the items drawn by the compositor into the window's
  // pixels (`shownIn`, when they take it) or into frame_, which is then copied over them.
  void compose(Vector2i screen, SDL_Surface* shownIn);
  SDL_Surface* windowSurface(Vector2i screen) const;
  void addDraws();
  void addTextDraws(const DrawList::Text& text);
  std::uint64_t imageIdOf(SDL_Texture* texture);
  // Renders the frame's texts not rendered yet, while `budgetMs` lasts; true when all are.
  bool renderTexts(double budgetMs);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SdlRasterizer rasterizer_;
  TextureBudget budget_;
  SdlSpriteTextures sprites_;
  SdlTextTextures texts_;
  std::vector<SpritePlan::Entry> plan_;
  std::vector<Item> items_;
  // The software renderer's: the frame's drawings and the texture they are drawn into.
  std::unique_ptr<SoftwareCompositor> compositor_;
  std::vector<SoftwareCompositor::Draw> draws_;
  SDL_Texture* frame_ = nullptr;
  SDL_Surface* composedIn_ = nullptr;  // the window pixels the last frame was composed in
  std::uint64_t lastImageId_ = 0;
  Vector2i framePx_;
  bool window_ = false;
  int holdFrames_ = 0;
  bool drewAny_ = false;
  std::chrono::steady_clock::time_point firstHeld_{};
  bool drew_ = true;
};

}  // namespace engine
