#include "engine/backend/sdl/SdlSpriteTextures.h"

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/render/QuadClip.h"
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A drawn size that changes by more than this from one frame to the next is moving.
constexpr float kSteadyChange = 0.01f;
// Frames a size must hold before it is made exactly (until then half-octave steps).
constexpr int kSettleFrames = 20;
// A settled sprite keeps a size already made if it is at most this many steps too large.
constexpr int kSettledSlackSteps = 2;
// Texture bytes made from finished tiles each frame, beyond those the frame needs.
constexpr std::size_t kUploadBytesPerFrame = 8u << 20;
// Asked ahead at most this many jobs at a time, so a fast zoom does not pile them up.
constexpr std::size_t kMaxQueuedAhead = 24;
// Frames an unused sprite with nothing made is remembered.
constexpr std::uint64_t kForgetFrames = 600;

float distance(Vector2 a, Vector2 b) { return (a - b).length(); }

std::pair<Vector2, Vector2> grown(std::pair<Vector2, Vector2> r, float by) {
  const Vector2 centre = (r.first + r.second) * 0.5f;
  const Vector2 half = (r.second - r.first) * (0.5f * by);
  return {centre - half, centre + half};
}

float change(Vector2 now, Vector2 before) {
  return std::max(std::abs(now.x / before.x - 1), std::abs(now.y / before.y - 1));
}

}  // namespace

SdlSpriteTextures::SdlSpriteTextures(SDL_Renderer* renderer, Rasterizer& rasterizer,
                                     TextureBudget& budget, Mode mode, int workers)
    : renderer_(renderer), budget_(budget), mode_(mode), queue_(rasterizer, workers) {}

SdlSpriteTextures::~SdlSpriteTextures() {
  for (auto& [sprite, entry] : entries_) {
    for (auto& [step, level] : entry.levels) {
      for (Tile& tile : level.tiles) {
        if (!tile.texture) continue;
        budget_.remove(tile.budgetId);
        SDL_DestroyTexture(tile.texture);
      }
    }
  }
}

std::size_t SdlSpriteTextures::tileCount() const {
  std::size_t n = 0;
  for (const auto& [sprite, entry] : entries_) {
    for (const auto& [step, level] : entry.levels) {
      n += static_cast<std::size_t>(std::count_if(level.tiles.begin(), level.tiles.end(),
                                                  [](const Tile& t) { return t.texture; }));
    }
  }
  return n;
}

SdlSpriteTextures::Entry& SdlSpriteTextures::entryFor(const std::shared_ptr<Sprite>& sprite) {
  auto [it, added] = entries_.try_emplace(sprite.get());
  Entry& entry = it->second;
  if (added) {
    entry.sprite = sprite;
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
    return static_cast<std::uint64_t>(s + SpriteLevels::kStepLimit + 1) & 0x3ffu;
  };
  return (static_cast<std::uint64_t>(entry.id) << 40) | stepBits(step.x) << 30 |
         stepBits(step.y) << 20 | (static_cast<std::uint64_t>(tile) & 0xfffffu);
}

SdlSpriteTextures::Level& SdlSpriteTextures::level(Entry& entry, Step step) {
  auto it = entry.levels.find(step);
  if (it == entry.levels.end()) {
    it = entry.levels.emplace(step, Level(SpriteLevels::sizeAt(entry.sprite->sourceSize(), step)))
             .first;
  }
  return it->second;
}

// The whole picture at a size quick to make: what stands in while tiles are made.
SdlSpriteTextures::Step SdlSpriteTextures::wholeStep(const Entry& entry, Step target) const {
  const Vector2 source = entry.sprite->sourceSize();
  return {std::min(target.x, SpriteLevels::largestStepWithin(source.x, TileGrid::kTexturePx)),
          std::min(target.y, SpriteLevels::largestStepWithin(source.y, TileGrid::kTexturePx))};
}

void SdlSpriteTextures::expect(const std::vector<SpritePlan::Entry>& plan, Vector2i screenPx) {
  for (const SpritePlan::Entry& e : plan) {
    if (!e.sprite || !(e.largestScalePerScreenPx > 0)) continue;
    Entry& entry = entryFor(e.sprite);
    const int declared =
        SpriteLevels::stepAtOrAbove(e.largestScalePerScreenPx * static_cast<float>(screenPx.y));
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
  if (l.tiles[static_cast<std::size_t>(tile)].texture) return true;
  const std::uint64_t key = keyOf(entry, step, tile);
  if (!queue_.submit({key, entry.sprite, l.grid.levelPx(), tile, priority}) &&
      priority == RasterQueue::Priority::now) {
    queue_.hurry(key);
  }
  return false;
}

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
        if (entry.levels.contains({step.x + d, step.y + d})) {
          step = {step.x + d, step.y + d};
          break;
        }
      }
    }
  }
  return {std::min(step.x, entry.maxStep.x), std::min(step.y, entry.maxStep.y)};
}

void SdlSpriteTextures::prepare(const DrawList& list, Vector2i screenPx) {
  quads_.clear();
  drawn_.clear();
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
      plan = {&entry, lo, hi};
    }
    quads_.push_back(plan);
  }

  // Each sprite's size for the frame, and the tiles it needs at that size.
  std::unordered_set<std::uint64_t> pressing;
  std::vector<std::uint64_t> waitFor;
  for (Entry* entry : drawn_) {
    entry->trend = 0;
    if (entry->seen && change(entry->scale, entry->lastScale) > kSteadyChange) {
      entry->stableFrames = 0;
      entry->trend =
          entry->scale.x + entry->scale.y < entry->lastScale.x + entry->lastScale.y ? -1 : 1;
    } else if (entry->seen) {
      ++entry->stableFrames;
    }
    entry->target = chooseTarget(*entry);
    entry->seen = true;
    entry->lastScale = entry->scale;
    Level& target = level(*entry, entry->target);
    for (const auto& [lo, hi] : entry->regions) {
      const TileGrid::Span span = target.grid.tilesMeeting(lo, hi);
      for (int row = span.firstRow; row <= span.lastRow; ++row) {
        for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
          const int index = target.grid.index(column, row);
          if (request(*entry, entry->target, index, RasterQueue::Priority::now)) continue;
          const std::uint64_t key = keyOf(*entry, entry->target, index);
          if (!pressing.insert(key).second) continue;
          const TileGrid::Tile tile = target.grid.tile(index);
          if (mode_ == Mode::complete) {
            waitFor.push_back(key);
          } else if (!standIn(*entry, entry->target, tile.uvMin, tile.uvMax)) {
            // Nothing stands in for it: the whole picture, small, is quick to make.
            const Step whole = wholeStep(*entry, entry->target);
            if (whole == entry->target) {
              waitFor.push_back(key);
            } else if (!request(*entry, whole, 0, RasterQueue::Priority::now)) {
              const std::uint64_t wholeKey = keyOf(*entry, whole, 0);
              pressing.insert(wholeKey);
              waitFor.push_back(wholeKey);
            }
          }
        }
      }
    }
  }
  for (std::uint64_t key : waitFor) queue_.finish(key);
  collect(pressing);
}

SdlSpriteTextures::Level* SdlSpriteTextures::standIn(Entry& entry, Step target, Vector2 uvMin,
                                                     Vector2 uvMax) {
  Level* best = nullptr;
  int bestDistance = 0;
  Step bestStep;
  for (auto& [step, l] : entry.levels) {
    if (step == target) continue;
    const TileGrid::Span span = l.grid.tilesMeeting(uvMin, uvMax);
    bool all = !span.empty();
    for (int row = span.firstRow; row <= span.lastRow && all; ++row) {
      for (int column = span.firstColumn; column <= span.lastColumn && all; ++column) {
        all = l.tiles[static_cast<std::size_t>(l.grid.index(column, row))].texture != nullptr;
      }
    }
    if (!all) continue;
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

void SdlSpriteTextures::collect(const std::unordered_set<std::uint64_t>& pressing) {
  for (RasterQueue::Result& r : queue_.take()) arrived_.push_back(std::move(r));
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
    return static_cast<int>(bits & 0x3ffu) - SpriteLevels::kStepLimit - 1;
  };
  const Step step{stepOf(result.key >> 30), stepOf(result.key >> 20)};
  const int index = static_cast<int>(result.key & 0xfffffu);
  auto found = byId_.find(id);
  if (found == byId_.end()) return;
  Entry& entry = *found->second;
  Level& l = level(entry, step);
  if (index >= l.grid.tileCount()) return;
  Tile& tile = l.tiles[static_cast<std::size_t>(index)];
  if (tile.texture || result.image.empty()) return;
  tile.texture = createTexture(renderer_, result.image);
  if (!tile.texture) return;
  tile.opaque = result.opaque;
  const Sprite* key = entry.sprite.get();
  tile.budgetId = budget_.add(result.image.rgba.size(), [this, key, step, index] {
    auto e = entries_.find(key);
    if (e == entries_.end()) return;
    auto lv = e->second.levels.find(step);
    if (lv == e->second.levels.end()) return;
    Tile& t = lv->second.tiles[static_cast<std::size_t>(index)];
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = {};
  });
}

void SdlSpriteTextures::pieces(std::size_t quadIndex, std::vector<Piece>& out) {
  if (quadIndex >= quads_.size() || !quads_[quadIndex].entry) return;
  const QuadPlan& q = quads_[quadIndex];
  Entry& entry = *q.entry;
  Level& target = level(entry, entry.target);
  const TileGrid::Span span = target.grid.tilesMeeting(q.uvMin, q.uvMax);
  for (int row = span.firstRow; row <= span.lastRow; ++row) {
    for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
      const TileGrid::Tile tile = target.grid.tile(column, row);
      const Vector2 lo{std::max(tile.uvMin.x, q.uvMin.x), std::max(tile.uvMin.y, q.uvMin.y)};
      const Vector2 hi{std::min(tile.uvMax.x, q.uvMax.x), std::min(tile.uvMax.y, q.uvMax.y)};
      if (target.tiles[static_cast<std::size_t>(target.grid.index(column, row))].texture) {
        addPieces(target, lo, hi, out);
      } else if (Level* other = standIn(entry, entry.target, lo, hi)) {
        addPieces(*other, lo, hi, out);
      }
    }
  }
  // A tiled sprite keeps its whole small picture while it is drawn: the stand-in.
  if (!target.grid.single()) {
    auto whole = entry.levels.find(wholeStep(entry, entry.target));
    if (whole != entry.levels.end() && whole->second.tiles[0].texture) {
      budget_.use(whole->second.tiles[0].budgetId);
    }
  }
}

void SdlSpriteTextures::addPieces(Level& l, Vector2 uvMin, Vector2 uvMax, std::vector<Piece>& out) {
  const Vector2 levelPx{static_cast<float>(l.grid.levelPx().x),
                        static_cast<float>(l.grid.levelPx().y)};
  const TileGrid::Span span = l.grid.tilesMeeting(uvMin, uvMax);
  for (int row = span.firstRow; row <= span.lastRow; ++row) {
    for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
      Tile& t = l.tiles[static_cast<std::size_t>(l.grid.index(column, row))];
      if (!t.texture) continue;
      budget_.use(t.budgetId);
      const TileGrid::Tile tile = l.grid.tile(column, row);
      Piece piece;
      piece.texture = t.texture;
      piece.opaque = t.opaque;
      piece.uvMin = {std::max(tile.uvMin.x, uvMin.x), std::max(tile.uvMin.y, uvMin.y)};
      piece.uvMax = {std::min(tile.uvMax.x, uvMax.x), std::min(tile.uvMax.y, uvMax.y)};
      const Vector2 origin = TileGrid::textureCoord(tile, levelPx, {0, 0});
      piece.textureOffset = origin;
      piece.textureScale = TileGrid::textureCoord(tile, levelPx, {1, 1}) - origin;
      out.push_back(piece);
    }
  }
}

void SdlSpriteTextures::askAround(Entry& entry) {
  if (entry.regions.empty()) return;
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
        if (queue_.queued() >= kMaxQueuedAhead) return;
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
    const bool idle = frame_ - entry.frame > kForgetFrames && !entry.planned;
    const bool empty = std::all_of(entry.levels.begin(), entry.levels.end(), [](const auto& l) {
      return std::none_of(l.second.tiles.begin(), l.second.tiles.end(),
                          [](const Tile& t) { return t.texture; });
    });
    if (idle && empty) {
      byId_.erase(entry.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace engine
