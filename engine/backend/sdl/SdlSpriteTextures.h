#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/render/RasterQueue.h"
#include "engine/render/SpriteLevels.h"
#include "engine/render/SpritePlan.h"
#include "engine/render/TextureBudget.h"
#include "engine/render/TileGrid.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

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
  // screenshot waits for every tile at its own size.
  enum class Mode { window, complete };

  // Part of a sprite drawn from one texture: the picture's uv rectangle it covers and
  // where a picture uv falls in the texture (offset + uv x scale).
  struct Piece {
    SDL_Texture* texture = nullptr;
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
  // sprite, asks for the tiles missing, makes textures of what the workers finished, and
  // waits only for what has nothing at all to stand in for it.
  void prepare(const DrawList& list, Vector2i screenPx);
  // The pieces of the frame's `quadIndex`-th quad (counting quads with a sprite only),
  // in the order prepare() saw them.
  void pieces(std::size_t quadIndex, std::vector<Piece>& out);
  // Asks for what the next frames will likely need.
  void endFrame();

  std::size_t tileCount() const;

 private:
  struct Tile {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    TextureBudget::Id budgetId = 0;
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
    Vector2 uvMin, uvMax;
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
  void collect(const std::unordered_set<std::uint64_t>& pressing);
  void upload(RasterQueue::Result& result);
  void addPieces(Level& level, Vector2 uvMin, Vector2 uvMax, std::vector<Piece>& out);
  void askAround(Entry& entry);

  SDL_Renderer* renderer_;
  TextureBudget& budget_;
  Mode mode_;
  RasterQueue queue_;
  std::unordered_map<const Sprite*, Entry> entries_;
  std::unordered_map<std::uint32_t, Entry*> byId_;
  std::uint32_t nextId_ = 1;
  std::vector<QuadPlan> quads_;
  std::vector<Entry*> drawn_;                 // the entries this frame draws
  std::vector<RasterQueue::Result> arrived_;  // finished, waiting for a frame's upload room
  std::uint64_t frame_ = 1;
};

}  // namespace engine
