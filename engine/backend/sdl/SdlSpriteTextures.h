#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/render/RasterImage.h"
#include "engine/render/RasterQueue.h"
#include "engine/render/SoftwareCompositor.h"
#include "engine/render/SpriteLevels.h"
#include "engine/render/SpritePlan.h"
#include "engine/render/TextureBudget.h"
#include "engine/render/TileGrid.h"
#include "engine/store/DiskCache.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ScreenCoverage;
class TileCache;

class Rasterizer;
class Sprite;

// Sprites as textures of one SDL_Renderer, at the sizes SpriteLevels picks for how each
// is drawn, cut into tiles (TileGrid) so only what the screen shows is made. Tiles are
// rasterised on worker threads ahead of need; a tile not made yet is drawn from the
// nearest size of the same sprite already made, and the texture budget lets the least
// recently used go.
class SdlSpriteTextures {
 public:
  // A window shows what is ready and stands in the nearest size for the rest; a
  // screenshot waits for every tile at its own size. A window without workers (a browser
  // page built without threads) makes tiles itself for a few milliseconds each frame.
  enum class Mode { window, complete };
  static constexpr double kInlineRasterMsPerFrame = 5;
  // Until the first frames are complete at their own sizes a window rasterises on every
  // core but one, up to this many workers (each holds a sprite and its pixels while it
  // works: peak memory), then on the `workers` it was given; so again after a scene load.
  static constexpr int kMaxStartWorkers = 8;
  static int startWorkers(int workers);

  // Part of a sprite drawn from one texture: the picture's uv rectangle it covers and
  // where a picture uv falls in the texture (offset + uv x scale). A software renderer's
  // tile is no texture but its premultiplied pixels, with each row's span of texels that
  // are not clear, and a number standing for them (never that of another tile).
  struct Piece {
    SDL_Texture* texture = nullptr;
    PixelImage pixels;
    std::uint64_t pixelsId = 0;
    Vector2 uvMin, uvMax;
    Vector2 textureOffset, textureScale;
    bool opaque = false;
  };

  SdlSpriteTextures(SDL_Renderer* renderer, Rasterizer& rasterizer, TextureBudget& budget,
                    Mode mode, int workers);
  ~SdlSpriteTextures();
  SdlSpriteTextures(const SdlSpriteTextures&) = delete;
  SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

  // The sprites the scene will show: each is capped at its largest size, and a whole
  // picture of it small enough to make quickly is rasterised ahead of its first frame.
  void expect(const std::vector<SpritePlan::Entry>& plan, Vector2i screenPx);
  // Looks at every sprite quad of the frame before any is drawn: picks the size of each
  // sprite, makes textures of what the workers finished, and, from the nearest quad to
  // the farthest, finds the tiles each shows that nothing opaque in front hides, asking
  // for those missing. Waits only for what has nothing at all to stand in for it, unless
  // told not to wait: then that is left out and the frame is not complete().
  void prepare(const DrawList& list, Vector2i screenPx, bool wait = true);
  // Whether the last prepare() found something of every sprite it shows.
  bool complete() const { return complete_; }
  // Whether every tile the last prepare() placed is of its own size: nothing stood in.
  bool exact() const { return exact_; }
  // Whether tiles are made here, a few milliseconds a frame, for want of workers.
  bool rastersInline() const { return inlineRaster_; }
  // The pieces to draw the frame's `quadIndex`-th quad with (counting quads with a
  // sprite only, in the list's order).
  std::span<const Piece> pieces(std::size_t quadIndex) const;
  // Asks for what the next frames will likely need.
  void endFrame();
  // A new scene: its first frames are made on the workers of a start again, until its
  // tiles have all been there at their own sizes for a while.
  void sceneLoaded();
  // Keeps every tile made in `cache` and takes from it what it holds rather than make it
  // again; a damaged file there is reported through `log` once, then made again. Before
  // the first frame.
  using LogSink = std::function<void(std::string_view)>;
  void useCache(std::unique_ptr<TileCache> cache, LogSink log);

 private:
  struct Tile {
    SDL_Texture* texture = nullptr;
    // A software renderer's: the pixels as the worker made them, kept rather than copied
    // into a texture (a copy the frame would wait for), and the spans of their rows.
    RasterImage pixels;
    std::vector<TexelSpan> rows;
    std::uint64_t pixelsId = 0;
    bool opaque = false;
    bool clear = false;  // made, and wholly transparent: drawn as nothing, no texture
    TextureBudget::Id budgetId = 0;
    bool shown() const { return texture || !pixels.empty(); }
    bool made() const { return shown() || clear; }
  };
  struct Level {
    explicit Level(Vector2i px) : grid(px), tiles(static_cast<std::size_t>(grid.tileCount())) {}
    TileGrid grid;
    std::vector<Tile> tiles;
  };
  using Step = SpriteLevels::Step;
  struct Entry {
    std::shared_ptr<Sprite> sprite;
    std::uint32_t id = 0;
    std::uint64_t cacheKey = 0;  // its file's part of its tiles' keys in the disk cache
    std::map<Step, Level> levels;
    Step maxStep;             // the largest size it may be made at
    bool planned = false;     // the scene declared it
    bool aheadAsked = false;  // its whole small picture was asked for
    // This frame and the last: the largest scale drawn on each axis.
    std::uint64_t frame = 0;
    Vector2 scale;
    Vector2 lastScale;
    int stableFrames = 0;
    int trend = 0;  // -1 shrinking, 1 growing, 0 steady
    bool seen = false;
    Step target;
    std::vector<std::pair<Vector2, Vector2>> regions;  // uv rectangles on screen
  };
  struct QuadPlan {
    Entry* entry = nullptr;
    const DrawList::Quad* quad = nullptr;
    Vector2 uvMin, uvMax;  // the part on screen
    std::size_t firstPiece = 0;
    std::size_t pieceCount = 0;
  };

  Entry& entryFor(const std::shared_ptr<Sprite>& sprite);
  Step chooseTarget(const Entry& entry) const;
  Step wholeStep(const Entry& entry, Step target) const;
  Level& level(Entry& entry, Step step);
  static std::uint64_t keyOf(const Entry& entry, Step step, int tile);
  // Asks for a tile; true when it is already there.
  bool request(Entry& entry, Step step, int tile, RasterQueue::Priority priority);
  // The level nearest `target`, other than it, with every tile over the uv rectangle.
  Level* standIn(Entry& entry, Step target, Vector2 uvMin, Vector2 uvMax);
  // The tiles of a quad that show, nearest quads first (see prepare()).
  void placeTiles(QuadPlan& plan, ScreenCoverage& coverage);
  // Makes sure something of the sprite can stand in for a tile at `target`.
  void makeStandIn(Entry& entry, Step target, int tile);
  void collect(const std::unordered_set<std::uint64_t>& pressing);
  void upload(RasterQueue::Result& result);
  void addPieces(Level& level, Vector2 uvMin, Vector2 uvMax);
  void askAround(Entry& entry);
  void reportDamaged(std::uint64_t cacheKey);
  // Reads the tiles of cacheWanted_ from the disk cache (in play, a few milliseconds'
  // worth) and leaves the rest for the next frames.
  void readWanted();
  // Reads those of cacheWanted_ that `readsNow` still lets through on a few threads at
  // once and makes their textures, marking each in `read`.
  void readOnThreads(std::vector<char>& read, const std::function<bool(std::size_t)>& readsNow);
  // Makes the texture of the `wanted`th tile read from disk, or says it was damaged.
  void uploadRead(std::size_t wanted, DiskCache::Found found, RasterQueue::Result& kept);
  // A software renderer's tile as the compositor reads it.
  static PixelImage pixelsOf(const Tile& tile);

  SDL_Renderer* renderer_;
  TextureBudget& budget_;
  Mode mode_;
  // Before the queue, whose workers store in it until the queue has stopped them.
  std::unique_ptr<TileCache> cache_;
  LogSink log_;
  std::unordered_set<std::uint64_t> cacheMissed_;  // looked for in the cache by the frame
  std::vector<std::pair<std::uint64_t, std::uint64_t>> cacheWanted_;  // key, cache key
  // Wanted, left for the next frames of play to read, and their keys.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> deferredReads_;
  std::unordered_set<std::uint64_t> deferred_;
  std::unordered_set<std::uint64_t> askedAgain_;  // of deferred_, those this frame shows
  bool inlineRaster_ = false;                     // a window without workers
  int workers_ = 0;                               // after the start
  int exactFrames_ = 0;                           // in a row, each tile at its own size
  bool starting_ = true;                          // on the workers of a start (see startWorkers())
  RasterQueue queue_;
  bool premultiplied_ = false;  // tiles come premultiplied (for the software compositor)
  // Numbers for the software renderer's tiles: the high bit keeps them apart from those
  // the executor gives its textures.
  std::uint64_t nextPixelsId_ = std::uint64_t{1} << 63;
  std::unordered_map<const Sprite*, Entry> entries_;
  std::unordered_map<std::uint32_t, Entry*> byId_;
  std::uint32_t nextId_ = 1;
  std::vector<QuadPlan> quads_;
  std::vector<Piece> pieces_;  // the frame's, nearest quad first; each quad has a range
  std::vector<Entry*> drawn_;  // the entries this frame draws
  std::unordered_set<std::uint64_t> pressing_;  // tiles this frame misses or waits for
  bool wait_ = true;
  bool complete_ = true;
  bool exact_ = true;
  std::vector<RasterQueue::Result> arrived_;  // finished, waiting for a frame's upload room
  std::uint64_t frame_ = 1;
};

}  // namespace engine
