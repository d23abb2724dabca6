#include "engine/backend/sdl/SdlSpriteTextures.h"

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/render/QuadClip.h"
#include "engine/render/ScreenCoverage.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileCache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// A drawn size that changes by more than this from one frame to the next is moving.
constexpr float kSteadyChange = 0.01f;
// Frames a size must hold before it is made exactly (until then half-octave steps).
constexpr int kSettleFrames = 20;
// Tiles read from the disk cache by each reader thread, and the most readers.
constexpr std::size_t kTilesPerReader = 16;
constexpr std::size_t kMaxTilesReadAhead = 24;
constexpr std::size_t kMaxReaders = 4;
// Tiles a frame of play reads from the disk cache itself, at least (some 0.3 ms), and
// for how long it reads more.
constexpr std::size_t kTilesReadInPlay = 8;
constexpr auto kReadTimeInPlay = std::chrono::milliseconds(4);
// A settled sprite keeps a size already made if it is at most this many steps too large
// (some 1.6 %).
constexpr int kSettledSlackSteps = 3;
// Texture bytes made from finished tiles each frame, beyond those the frame needs.
constexpr std::size_t kUploadBytesPerFrame = 8u << 20;
// Asked ahead while fewer than this many tiles wait to be made or uploaded, so a fast
// zoom does not pile them up.
constexpr std::size_t kMaxQueuedAhead = 24;
// Frames in a row with every tile at its own size before the workers drop to their
// number for play (half a second).
constexpr int kExactFramesBeforePlayPace = 30;
// Frames an unused sprite with nothing made is remembered.
constexpr std::uint64_t kForgetFrames = 600;

float distance(Vector2 a, Vector2 b) { return (a - b).length(); }

// Scales a rectangle about its centre: 0.4 to 0.6 grown by 1.3 becomes 0.37 to 0.63. The result
// may reach outside 0 to 1.
std::pair<Vector2, Vector2> grown(std::pair<Vector2, Vector2> r, float by) {
  const Vector2 centre = (r.first + r.second) * 0.5f;
  const Vector2 half = (r.second - r.first) * (0.5f * by);
  return {centre - half, centre + half};
}

// The relative change on the axis that changed most: from 2 to 2.05 gives 0.025, which counts as
// moving. `before` must not be zero; prepare() only records scales above zero.
float change(Vector2 now, Vector2 before) {
  return std::max(std::abs(now.x / before.x - 1), std::abs(now.y / before.y - 1));
}

}  // namespace

SdlSpriteTextures::SdlSpriteTextures(SDL_Renderer* renderer, Rasterizer& rasterizer,
                                     TextureBudget& budget, Mode mode, int workers)
    : renderer_(renderer),
      budget_(budget),
      mode_(mode),
      inlineRaster_(mode == Mode::window && workers == 0),
      workers_(workers),
      queue_(rasterizer, mode == Mode::window ? startWorkers(workers) : workers,
             isSoftwareRenderer(renderer)),
      premultiplied_(isSoftwareRenderer(renderer)) {}

int SdlSpriteTextures::startWorkers(int workers) {
#if defined(__EMSCRIPTEN__)
  return workers;  // a page's threads come from a pool of a fixed size
#else
  if (workers <= 0) return workers;
  return std::clamp(RasterQueue::usableCores() - 1, workers, std::max(workers, kMaxStartWorkers));
#endif
}

SdlSpriteTextures::~SdlSpriteTextures() {
  for (auto& [sprite, entry] : entries_) {
    for (auto& [step, level] : entry.levels) {
      for (Tile& tile : level.tiles) {
        if (!tile.shown()) continue;
        budget_.remove(tile.budgetId);
        if (tile.texture) SDL_DestroyTexture(tile.texture);
      }
    }
  }
}

// The entry shares ownership of the sprite, so the raw pointer that serves as its map key stays
// valid. byId_ points straight at entries, which works because an unordered_map does not move its
// elements when it grows.
SdlSpriteTextures::Entry& SdlSpriteTextures::entryFor(const std::shared_ptr<Sprite>& sprite) {
  auto [it, added] = entries_.try_emplace(sprite.get());
  Entry& entry = it->second;
  if (added) {
    entry.sprite = sprite;
    // Cut to 24 bits, which is what a tile key has left above its step and tile fields.
    entry.id = nextId_++ & 0xffffffu;
    const Vector2 source = sprite->sourceSize();
    entry.maxStep = {SpriteLevels::largestStepWithin(source.x, SpriteLevels::kMaxLevelSidePx),
                     SpriteLevels::largestStepWithin(source.y, SpriteLevels::kMaxLevelSidePx)};
    byId_[entry.id] = &entry;
  }
  return entry;
}

std::uint64_t SdlSpriteTextures::keyOf(const Entry& entry, Step step, int tile) {
  const auto stepBits = [](int s) {
    return static_cast<std::uint64_t>(s + SpriteLevels::kStepLimit + 1) & 0xfffu;
  };
  // 24 bits of sprite, 12 of each step and 16 of tile (a level of the largest side has
  // some 17,000 tiles).
  return (static_cast<std::uint64_t>(entry.id) << 40) | stepBits(step.x) << 28 |
         stepBits(step.y) << 16 | (static_cast<std::uint64_t>(tile) & 0xffffu);
}

// Creates the level on first use, with its tiles unmade. A std::map keeps its nodes in place, so a
// reference from here survives the adding of further levels, which placeTiles() relies on.
SdlSpriteTextures::Level& SdlSpriteTextures::level(Entry& entry, Step step) {
  auto it = entry.levels.find(step);
  if (it == entry.levels.end()) {
    it = entry.levels.emplace(step, Level(SpriteLevels::sizeAt(entry.sprite->sourceSize(), step)))
             .first;
  }
  return it->second;
}

// The whole picture, no larger than one tile and shaped like the target: quick to make,
// and what stands in while the target's tiles are made.
SdlSpriteTextures::Step SdlSpriteTextures::wholeStep(const Entry& entry, Step target) const {
  const Vector2 source = entry.sprite->sourceSize();
  // Both axes drop by the same number of steps, which keeps the proportions. If the largest steps
  // that fit are 10 and 8 and the target is 13, 12, the drop is max(0, 3, 4) = 4 and the result 9,
  // 8. A target that fits already comes back unchanged.
  const int below =
      std::max({0, target.x - SpriteLevels::largestStepWithin(source.x, TileGrid::kTexturePx),
                target.y - SpriteLevels::largestStepWithin(source.y, TileGrid::kTexturePx)});
  return {target.x - below, target.y - below};
}

void SdlSpriteTextures::expect(const std::vector<SpritePlan::Entry>& plan, Vector2i screenPx) {
  for (const SpritePlan::Entry& e : plan) {
    // Written as a negated comparison so that a NaN scale is skipped along with zero and negative
    // ones.
    if (!e.sprite || !(e.largestScalePerScreenPx > 0)) continue;
    Entry& entry = entryFor(e.sprite);
    const int declared =
        SpriteLevels::stepAtOrAbove(e.largestScalePerScreenPx * static_cast<float>(screenPx.y));
    // The first plan replaces the cap set by entryFor(); later plans can only raise it, so a
    // smaller screen does not lower what was allowed before.
    if (!entry.planned || declared > std::max(entry.maxStep.x, entry.maxStep.y)) {
      const Vector2 source = e.sprite->sourceSize();
      entry.maxStep = {std::min(declared, SpriteLevels::largestStepWithin(
                                              source.x, SpriteLevels::kMaxLevelSidePx)),
                       std::min(declared, SpriteLevels::largestStepWithin(
                                              source.y, SpriteLevels::kMaxLevelSidePx))};
      entry.planned = true;
    }
    if (!entry.aheadAsked) {
      entry.aheadAsked = true;
      request(entry, wholeStep(entry, entry.maxStep), 0, RasterQueue::Priority::soon);
    }
  }
}

bool SdlSpriteTextures::request(Entry& entry, Step step, int tile, RasterQueue::Priority priority) {
  Level& l = level(entry, step);
  if (tile < 0 || tile >= l.grid.tileCount()) return true;
  if (l.tiles[static_cast<std::size_t>(tile)].made()) return true;
  const std::uint64_t key = keyOf(entry, step, tile);
  std::uint64_t cacheKey = 0;
  if (cache_) {
    if (entry.cacheKey == 0) entry.cacheKey = TileCache::spriteKey(*entry.sprite);
    cacheKey = TileCache::keyOf(entry.cacheKey, l.grid.levelPx(), tile, premultiplied_);
    // What the frame needs now is read by the frame, all of it at once once the frame's
    // tiles are known (the workers give way to the frame's threads), even when a worker
    // has it queued; what it may need later, by a worker. A tile the cache lacked is not
    // looked for again.
    if (priority == RasterQueue::Priority::now && cacheMissed_.insert(key).second) {
      cacheWanted_.push_back({key, cacheKey});
      return false;
    }
    // Left for a later frame to read, not for a worker (see readWanted()).
    if (deferred_.contains(key)) {
      if (priority == RasterQueue::Priority::now) askedAgain_.insert(key);
      return false;
    }
  }
  if (!queue_.submit({key, entry.sprite, l.grid.levelPx(), tile, priority, cacheKey}) &&
      priority == RasterQueue::Priority::now) {
    queue_.hurry(key);
  }
  return false;
}

void SdlSpriteTextures::sceneLoaded() {
  if (mode_ != Mode::window || starting_) return;
  queue_.setWorkers(startWorkers(workers_));
  exactFrames_ = 0;
  starting_ = true;
}

// Complete mode takes the exact step. In a window a size that is still changing snaps to the
// coarser ladder, so a zoom does not need new tiles at every small step; a sprite on its first
// frame counts as settled.
SdlSpriteTextures::Step SdlSpriteTextures::chooseTarget(const Entry& entry) const {
  Step step{SpriteLevels::stepAtOrAbove(entry.scale.x), SpriteLevels::stepAtOrAbove(entry.scale.y)};
  if (mode_ == Mode::window) {
    const bool settled = !entry.seen || entry.stableFrames >= kSettleFrames;
    if (!settled) {
      step = {SpriteLevels::nearestLadderStep(entry.scale.x),
              SpriteLevels::nearestLadderStep(entry.scale.y)};
    } else {
      // A size just above, already made, saves making another.
      for (int d = 0; d <= kSettledSlackSteps; ++d) {
        // Both axes must be larger by the same amount. For a wanted step of 6, 6 with a level at
        // 8, 8, the loop stops at d = 2 and takes that level. The level only has to exist; its
        // tiles may still be missing.
        if (entry.levels.contains({step.x + d, step.y + d})) {
          step = {step.x + d, step.y + d};
          break;
        }
      }
    }
  }
  // The cap comes last, so it also limits ladder steps and reused sizes.
  return {std::min(step.x, entry.maxStep.x), std::min(step.y, entry.maxStep.y)};
}

void SdlSpriteTextures::prepare(const DrawList& list, Vector2i screenPx, bool wait) {
  wait_ = wait || mode_ == Mode::complete;
  complete_ = true;
  exact_ = true;
  quads_.clear();
  pieces_.clear();
  drawn_.clear();
  pressing_.clear();
  askedAgain_.clear();
  const Vector2 screen{static_cast<float>(screenPx.x), static_cast<float>(screenPx.y)};
  static constexpr Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const DrawList::Command& command : list.commands) {
    if (command.kind != DrawList::Command::Kind::quad || !command.quad.sprite) continue;
    const DrawList::Quad& quad = command.quad;
    QuadPlan plan;
    const auto& k = quad.corners;
    const Vector2 source = quad.sprite->sourceSize();
    // Along the picture's own axes, whatever the rotation.
    const Vector2 scale{distance(k[0], k[1]) / source.x, distance(k[0], k[3]) / source.y};
    std::array<TexturedPoint, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) corners[i] = {k[i], kUv[i]};
    const ClippedPolygon onScreen = clipToRect(corners, {0, 0}, screen);
    const bool drawable = scale.x > 0 && scale.y > 0 && std::isfinite(scale.x) &&
                          std::isfinite(scale.y) && quad.color.a > 0;
    if (drawable && !onScreen.empty()) {
      Entry& entry = entryFor(quad.sprite);
      Vector2 lo{1, 1};
      Vector2 hi{0, 0};
      for (int i = 0; i < onScreen.count; ++i) {
        const Vector2 uv = onScreen.points[static_cast<std::size_t>(i)].uv;
        lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
        hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
      }
      if (entry.frame != frame_) {
        entry.frame = frame_;
        entry.scale = {};
        entry.regions.clear();
        drawn_.push_back(&entry);
      }
      entry.scale = {std::max(entry.scale.x, scale.x), std::max(entry.scale.y, scale.y)};
      entry.regions.emplace_back(lo, hi);
      plan = {&entry, &quad, lo, hi};
    }
    quads_.push_back(plan);
  }

  // Each sprite's size for the frame.
  for (Entry* entry : drawn_) {
    entry->trend = 0;
    if (entry->seen && change(entry->scale, entry->lastScale) > kSteadyChange) {
      entry->stableFrames = 0;
      entry->trend =
          entry->scale.x + entry->scale.y < entry->lastScale.x + entry->lastScale.y ? -1 : 1;
    } else if (entry->seen) {
      ++entry->stableFrames;
    } else {
      // First seen at this size: settled until it changes, so its first frames are made
      // at the size it stays at rather than on the coarse steps of a zoom.
      entry->stableFrames = kSettleFrames;
    }
    entry->target = chooseTarget(*entry);
    entry->seen = true;
    entry->lastScale = entry->scale;
  }

  // What the last frames asked for, made here while the budget lasts; the rest stands in
  // from other sizes meanwhile.
  if (inlineRaster_) queue_.runFor(kInlineRasterMsPerFrame);
  collect(pressing_);
  const auto placeAll = [&] {
    complete_ = true;
    exact_ = true;
    pieces_.clear();
    // Nearest first, so what an opaque tile hides is neither drawn nor made.
    ScreenCoverage coverage(screenPx);
    for (auto it = quads_.rbegin(); it != quads_.rend(); ++it) {
      if (it->entry) placeTiles(*it, coverage);
    }
  };
  placeAll();
  if (!cacheWanted_.empty() || !deferredReads_.empty()) {
    // The frame's tiles kept on disk are read, then placed again with them.
    readWanted();
    placeAll();
  }
  if (mode_ == Mode::window) queue_.dropPressingExcept(pressing_);
  // Once the frames have shown every tile at its own size for a while, what comes next is
  // made at the pace of play. Not at the first complete frame: a street opens with a
  // zoom whose sizes, on a first launch, are all still to be made.
  exactFrames_ = exact_ && complete_ ? exactFrames_ + 1 : 0;
  if (starting_ && exactFrames_ >= kExactFramesBeforePlayPace) {
    queue_.setWorkers(workers_);
    starting_ = false;
  }
}

void SdlSpriteTextures::readWanted() {
  // A frame of play reads what it shows, and for a few milliseconds only: a sprite
  // settling at a new size wants a hundred tiles at once, and another size stands in while
  // the next frames read the rest, so no frame loses its pace. (Not the workers: what they
  // read piles up ahead of the uploads.) What earlier frames left and this one no longer
  // shows (a zoom has gone past that size) is let go, to be looked for again if it is
  // wanted again. A held frame reads them all: it shows nothing until they are there.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> wanted;
  for (const auto& left : deferredReads_) {
    if (askedAgain_.contains(left.first)) {
      wanted.push_back(left);
    } else {
      cacheMissed_.erase(left.first);
    }
  }
  wanted.insert(wanted.end(), cacheWanted_.begin(), cacheWanted_.end());
  cacheWanted_ = std::move(wanted);
  deferredReads_.clear();
  deferred_.clear();
  if (cacheWanted_.empty()) return;
  const bool paced = mode_ == Mode::window && wait_;
  const auto deadline = std::chrono::steady_clock::now() + kReadTimeInPlay;
  // Whether the `i`th tile is still read this frame.
  const auto readsNow = [&](std::size_t i) {
    return !paced || i < kTilesReadInPlay || std::chrono::steady_clock::now() < deadline;
  };
  const std::size_t n = cacheWanted_.size();
  std::vector<char> read(n, 0);
  // Where tiles are made inline there are no threads to read with (a browser page): this
  // thread reads each and makes its texture.
  if (inlineRaster_) {
    for (std::size_t i = 0; i < n && readsNow(i); ++i) {
      RasterQueue::Result kept;
      uploadRead(i, cache_->load(cacheWanted_[i].second, kept), kept);
      read[i] = 1;
    }
  } else {
    readOnThreads(read, readsNow);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (read[i]) continue;
    deferredReads_.push_back(cacheWanted_[i]);
    deferred_.insert(cacheWanted_[i].first);
  }
  cacheWanted_.clear();
}

void SdlSpriteTextures::readOnThreads(std::vector<char>& read,
                                      const std::function<bool(std::size_t)>& readsNow) {
  const std::size_t n = cacheWanted_.size();
  std::vector<RasterQueue::Result> kept(n);
  std::vector<DiskCache::Found> found(n, DiskCache::Found::missing);
  // A few readers at once (a street's first frame reads some two hundred tiles), and this
  // thread makes textures of what they have read meanwhile: reading and uploading overlap.
  const std::size_t readers = std::clamp<std::size_t>(n / kTilesPerReader, 1, kMaxReaders);
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::size_t> ready;  // read, not yet uploaded
  std::size_t reading = readers;
  // Readers keep only a few tiles ahead of the uploads: pixels read and not yet in a
  // texture would otherwise pile up (tens of megabytes) and stay with the heap after.
  std::condition_variable roomToRead;
  std::size_t ahead = 0;
  const auto readFrom = [&](std::size_t first) {
    for (std::size_t i = first; i < n && readsNow(i); i += readers) {
      {
        std::unique_lock lock(mutex);
        roomToRead.wait(lock, [&] { return ahead < kMaxTilesReadAhead; });
        ++ahead;
      }
      found[i] = cache_->load(cacheWanted_[i].second, kept[i]);
      {
        const std::lock_guard lock(mutex);
        ready.push_back(i);
      }
      arrived.notify_one();
    }
    {
      const std::lock_guard lock(mutex);
      --reading;
    }
    arrived.notify_one();
  };
  std::vector<std::thread> readerThreads;
  for (std::size_t r = 0; r < readers; ++r) readerThreads.emplace_back(readFrom, r);
  for (;;) {
    std::vector<std::size_t> batch;
    {
      std::unique_lock lock(mutex);
      arrived.wait(lock, [&] { return !ready.empty() || reading == 0; });
      if (ready.empty()) break;
      batch.swap(ready);
    }
    for (const std::size_t i : batch) {
      uploadRead(i, found[i], kept[i]);
      read[i] = 1;
    }
    {
      const std::lock_guard lock(mutex);
      ahead -= batch.size();
    }
    roomToRead.notify_all();
  }
  for (std::thread& t : readerThreads) t.join();
}

void SdlSpriteTextures::uploadRead(std::size_t wanted, DiskCache::Found found,
                                   RasterQueue::Result& kept) {
  if (found == DiskCache::Found::found) {
    kept.key = cacheWanted_[wanted].first;
    // The frame has placed what it shows, so what it has not used is let go first: a new
    // scene's first frame reads its tiles all at once, and the last scene's need not stay
    // till the frame ends.
    budget_.makeRoom(kept.image.rgba.size());
    upload(kept);
    kept = {};  // its pixels are in the texture now
  } else if (found == DiskCache::Found::damaged) {
    reportDamaged(cacheWanted_[wanted].second);
  }
}

void SdlSpriteTextures::placeTiles(QuadPlan& plan, ScreenCoverage& coverage) {
  Entry& entry = *plan.entry;
  const auto& k = plan.quad->corners;
  const bool screenAligned = std::abs(k[0].y - k[1].y) < 1e-3f && std::abs(k[0].x - k[3].x) < 1e-3f;
  const bool solidTint = std::lround(std::clamp(plan.quad->color.a, 0.0f, 1.0f) * 255) == 255;
  const auto screenBounds = [&k](Vector2 lo, Vector2 hi, Vector2& min, Vector2& max) {
    const Vector2 p[4] = {pointAt(k, lo), pointAt(k, {hi.x, lo.y}), pointAt(k, hi),
                          pointAt(k, {lo.x, hi.y})};
    min = max = p[0];
    for (const Vector2& q : p) {
      min = {std::min(min.x, q.x), std::min(min.y, q.y)};
      max = {std::max(max.x, q.x), std::max(max.y, q.y)};
    }
  };
  plan.firstPiece = pieces_.size();
  std::vector<std::pair<Vector2, Vector2>> opaque;  // covered once the quad is placed
  Level& target = level(entry, entry.target);
  const TileGrid::Span span = target.grid.tilesMeeting(plan.uvMin, plan.uvMax);
  for (int row = span.firstRow; row <= span.lastRow; ++row) {
    for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
      const int index = target.grid.index(column, row);
      const TileGrid::Tile tile = target.grid.tile(index);
      const Vector2 lo{std::max(tile.uvMin.x, plan.uvMin.x), std::max(tile.uvMin.y, plan.uvMin.y)};
      const Vector2 hi{std::min(tile.uvMax.x, plan.uvMax.x), std::min(tile.uvMax.y, plan.uvMax.y)};
      Vector2 min, max;
      screenBounds(lo, hi, min, max);
      if (coverage.hides(min, max)) continue;
      Level* from = &target;
      if (!request(entry, entry.target, index, RasterQueue::Priority::now)) {
        exact_ = false;
        pressing_.insert(keyOf(entry, entry.target, index));
        from = mode_ == Mode::window ? standIn(entry, entry.target, lo, hi) : nullptr;
        if (!from) {
          makeStandIn(entry, entry.target, index);
          if (target.tiles[static_cast<std::size_t>(index)].made()) {
            from = &target;
          } else if (mode_ == Mode::window) {
            from = standIn(entry, entry.target, lo, hi);
          }
        }
      }
      if (!from) continue;
      const std::size_t before = pieces_.size();
      addPieces(*from, lo, hi);
      if (!screenAligned || !solidTint) continue;
      for (std::size_t i = before; i < pieces_.size(); ++i) {
        if (!pieces_[i].opaque) continue;
        Vector2 pieceMin, pieceMax;
        screenBounds(pieces_[i].uvMin, pieces_[i].uvMax, pieceMin, pieceMax);
        opaque.emplace_back(pieceMin, pieceMax);
      }
    }
  }
  // A quad does not hide itself: its tiles cover what lies behind it only.
  for (const auto& [min, max] : opaque) coverage.cover(min, max);
  plan.pieceCount = pieces_.size() - plan.firstPiece;
  // A tiled sprite keeps its whole small picture while it is drawn: the stand-in.
  if (!target.grid.single()) {
    auto whole = entry.levels.find(wholeStep(entry, entry.target));
    if (whole != entry.levels.end() && whole->second.tiles[0].shown()) {
      budget_.use(whole->second.tiles[0].budgetId);
    }
  }
}

void SdlSpriteTextures::makeStandIn(Entry& entry, Step target, int tile) {
  // A screenshot waits for the tile itself; a window for the whole picture made small,
  // which is quick (or is the tile, for a small sprite).
  const Step whole = mode_ == Mode::complete ? target : wholeStep(entry, target);
  const int index = whole == target ? tile : 0;
  if (request(entry, whole, index, RasterQueue::Priority::now)) return;
  const std::uint64_t key = keyOf(entry, whole, index);
  // Marking the key as pressing lets the collect() below upload the image whatever the byte limit.
  // When not waiting, the request stays queued and the frame is reported as incomplete.
  pressing_.insert(key);
  if (!wait_) {
    complete_ = false;
    return;
  }
  queue_.finish(key);
  collect(pressing_);
}

// The span points into pieces_, so it holds until the next prepare(). An index past the end, or a
// quad that does not show, gives an empty span.
std::span<const SdlSpriteTextures::Piece> SdlSpriteTextures::pieces(std::size_t quadIndex) const {
  if (quadIndex >= quads_.size() || !quads_[quadIndex].entry) return {};
  const QuadPlan& q = quads_[quadIndex];
  return {pieces_.data() + q.firstPiece, q.pieceCount};
}

SdlSpriteTextures::Level* SdlSpriteTextures::standIn(Entry& entry, Step target, Vector2 uvMin,
                                                     Vector2 uvMax) {
  Level* best = nullptr;
  int bestDistance = 0;
  Step bestStep;
  for (auto& [step, l] : entry.levels) {
    if (step == target) continue;
    const TileGrid::Span span = l.grid.tilesMeeting(uvMin, uvMax);
    // One unmade tile over the rectangle rules the whole level out, as it would leave a hole.
    // Clear tiles count as made.
    bool all = !span.empty();
    for (int row = span.firstRow; row <= span.lastRow && all; ++row) {
      for (int column = span.firstColumn; column <= span.lastColumn && all; ++column) {
        all = l.tiles[static_cast<std::size_t>(l.grid.index(column, row))].made();
      }
    }
    if (!all) continue;
    // For a target of 8, 8 the levels 7, 7 and 9, 9 are both 2 away; the sums 14 and 18 then
    // decide for 9, 9.
    const int d = std::abs(step.x - target.x) + std::abs(step.y - target.y);
    // Equally near: the sharper.
    if (!best || d < bestDistance ||
        (d == bestDistance && step.x + step.y > bestStep.x + bestStep.y)) {
      best = &l;
      bestDistance = d;
      bestStep = step;
    }
  }
  return best;
}

void SdlSpriteTextures::useCache(std::unique_ptr<TileCache> cache, LogSink log) {
  cache_ = std::move(cache);
  log_ = std::move(log);
  queue_.useCache(cache_.get());
}

void SdlSpriteTextures::reportDamaged(std::uint64_t cacheKey) {
  if (log_) {
    log_("Tile cache: " + cache_->disk().fileOf(cacheKey).string() +
         " was damaged; the tile is made again");
  }
}

void SdlSpriteTextures::collect(const std::unordered_set<std::uint64_t>& pressing) {
  for (RasterQueue::Result& r : queue_.take()) {
    if (r.damagedCacheKey != 0) reportDamaged(r.damagedCacheKey);
    arrived_.push_back(std::move(r));
  }
  std::size_t room = kUploadBytesPerFrame;
  std::vector<RasterQueue::Result> later;
  for (RasterQueue::Result& r : arrived_) {
    const std::size_t bytes = r.image.rgba.size();
    const bool now = pressing.contains(r.key);
    if (!now && bytes > room) {
      later.push_back(std::move(r));
      continue;
    }
    if (!now) room -= bytes;
    upload(r);
  }
  arrived_ = std::move(later);
}

void SdlSpriteTextures::upload(RasterQueue::Result& result) {
  const auto id = static_cast<std::uint32_t>(result.key >> 40);
  const auto stepOf = [](std::uint64_t bits) {
    return static_cast<int>(bits & 0xfffu) - SpriteLevels::kStepLimit - 1;
  };
  const Step step{stepOf(result.key >> 28), stepOf(result.key >> 16)};
  const int index = static_cast<int>(result.key & 0xffffu);
  auto found = byId_.find(id);
  if (found == byId_.end()) return;
  Entry& entry = *found->second;
  Level& l = level(entry, step);
  if (index >= l.grid.tileCount()) return;
  Tile& tile = l.tiles[static_cast<std::size_t>(index)];
  if (tile.made()) return;
  if (result.clear) {
    tile.clear = true;
    return;
  }
  if (result.image.empty()) return;
  const std::size_t bytes = result.image.rgba.size();
  if (premultiplied_) {
    premultiplyInPlace(result.image);
    tile.pixels = std::move(result.image);
    tile.pixelsId = nextPixelsId_++;
    // The compositor reads nothing of a row past its clear ends (a tile's are often wide).
    if (!result.opaque) tile.rows = rowSpansOf(pixelsOf(tile));
  } else {
    tile.texture = createTexture(renderer_, result.image);
    if (!tile.texture) return;
  }
  tile.opaque = result.opaque;
  const Sprite* key = entry.sprite.get();
  tile.budgetId = budget_.add(bytes, [this, key, step, index] {
    auto e = entries_.find(key);
    if (e == entries_.end()) return;
    auto lv = e->second.levels.find(step);
    if (lv == e->second.levels.end()) return;
    Tile& t = lv->second.tiles[static_cast<std::size_t>(index)];
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = {};
  });
}

PixelImage SdlSpriteTextures::pixelsOf(const Tile& tile) {
  PixelImage image;
  // Premultiplied words, rows packed (see RasterImage).
  image.pixels = reinterpret_cast<const std::uint32_t*>(tile.pixels.rgba.data());
  image.width = tile.pixels.size.x;
  image.height = tile.pixels.size.y;
  image.pitchPx = tile.pixels.size.x;
  image.rows = tile.rows.empty() ? nullptr : tile.rows.data();
  return image;
}

void SdlSpriteTextures::addPieces(Level& l, Vector2 uvMin, Vector2 uvMax) {
  const Vector2 levelPx{static_cast<float>(l.grid.levelPx().x),
                        static_cast<float>(l.grid.levelPx().y)};
  const TileGrid::Span span = l.grid.tilesMeeting(uvMin, uvMax);
  for (int row = span.firstRow; row <= span.lastRow; ++row) {
    for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
      Tile& t = l.tiles[static_cast<std::size_t>(l.grid.index(column, row))];
      if (!t.shown()) continue;
      budget_.use(t.budgetId);
      const TileGrid::Tile tile = l.grid.tile(column, row);
      Piece piece;
      piece.texture = t.texture;
      if (!t.pixels.empty()) {
        piece.pixels = pixelsOf(t);
        piece.pixelsId = t.pixelsId;
      }
      piece.opaque = t.opaque;
      piece.uvMin = {std::max(tile.uvMin.x, uvMin.x), std::max(tile.uvMin.y, uvMin.y)};
      piece.uvMax = {std::min(tile.uvMax.x, uvMax.x), std::min(tile.uvMax.y, uvMax.y)};
      const Vector2 origin = TileGrid::textureCoord(tile, levelPx, {0, 0});
      piece.textureOffset = origin;
      piece.textureScale = TileGrid::textureCoord(tile, levelPx, {1, 1}) - origin;
      pieces_.push_back(piece);
    }
  }
}

void SdlSpriteTextures::askAround(Entry& entry) {
  if (entry.regions.empty()) return;
  // One box around all regions, so two quads showing opposite ends of a sprite also ask for what
  // lies between them.
  std::pair<Vector2, Vector2> all = entry.regions.front();
  for (const auto& [lo, hi] : entry.regions) {
    all.first = {std::min(all.first.x, lo.x), std::min(all.first.y, lo.y)};
    all.second = {std::max(all.second.x, hi.x), std::max(all.second.y, hi.y)};
  }
  // Around what is shown, for a scroll; and, while zooming, the next size over what the
  // zoom will show.
  constexpr int kLadder = SpriteLevels::kLadderSteps;
  std::vector<std::pair<Step, std::pair<Vector2, Vector2>>> wanted{
      {entry.target, grown(all, 1.3f)}};
  // Shrinking brings more of the picture into view, so the smaller size is asked for over a wider
  // area. Growing shows less, so the present area is enough, and the size stays within the cap.
  if (entry.trend < 0) {
    wanted.push_back({{entry.target.x - kLadder, entry.target.y - kLadder}, grown(all, 1.6f)});
  } else if (entry.trend > 0) {
    wanted.push_back({{std::min(entry.maxStep.x, entry.target.x + kLadder),
                       std::min(entry.maxStep.y, entry.target.y + kLadder)},
                      all});
  }
  for (const auto& [step, region] : wanted) {
    Level& l = level(entry, step);
    const TileGrid::Span span = l.grid.tilesMeeting(region.first, region.second);
    for (int row = span.firstRow; row <= span.lastRow; ++row) {
      for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
        // Returns rather than moving on to the next level, so the current size, first in `wanted`,
        // gets the free places before the next size does.
        if (queue_.queued() + arrived_.size() >= kMaxQueuedAhead) return;
        // Only into room the budget has: what it would let go again at once is not worth
        // making.
        const TileGrid::Tile tile = l.grid.tile(column, row);
        const auto bytes = static_cast<std::size_t>(tile.texturePx.x * tile.texturePx.y) * 4;
        // Counts every waiting tile as if it were the size of this one. With a limit of 100 MiB,
        // 80 in use, 9 tiles waiting and 1 MiB per tile, 80 + 10 does not exceed 90 and the tile
        // is asked for; with 10 waiting it is not.
        if (budget_.bytes() + (queue_.queued() + arrived_.size() + 1) * bytes >
            budget_.limit() / 10 * 9) {
          return;
        }
        request(entry, step, l.grid.index(column, row), RasterQueue::Priority::soon);
      }
    }
  }
}

void SdlSpriteTextures::endFrame() {
  if (mode_ == Mode::window) {
    for (Entry* entry : drawn_) {
      if (!level(*entry, entry->target).grid.single()) askAround(*entry);
    }
  }
  // Sprites long unused with nothing made are forgotten (their picture goes with them).
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    // Planned sprites are kept however long they go unused. An entry drawn this frame is never
    // idle, so drawn_ does not point at anything erased here.
    const bool idle = frame_ - entry.frame > kForgetFrames && !entry.planned;
    const bool empty = std::all_of(entry.levels.begin(), entry.levels.end(), [](const auto& l) {
      return std::none_of(l.second.tiles.begin(), l.second.tiles.end(),
                          [](const Tile& t) { return t.made(); });
    });
    if (idle && empty) {
      // byId_ holds a pointer to the entry, so it is cleared first, while the id can still be
      // read. A result arriving later finds no id and is dropped.
      byId_.erase(entry.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // Every entry's frame number is now out of date, which makes the next prepare() measure each
  // sprite anew.
  ++frame_;
}

}  // namespace engine
