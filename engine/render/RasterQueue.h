#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/RasterImage.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace engine {

class Rasterizer;
class Sprite;
class TileCache;
class TileGrid;

// Sprite tiles rasterised off the main thread. The renderer asks for the tiles a frame
// needs first and for those it expects to need after them; worker threads take the most
// pressing first, and the renderer collects the pixels once a frame to make textures of
// them (textures belong to the main thread). Without workers, jobs run when waited for.
class RasterQueue {
 public:
  enum class Priority { now, soon };
  struct Job {
    std::uint64_t key = 0;  // the asker's name for it; one job per key at a time
    std::shared_ptr<const Sprite> sprite;
    Vector2i levelPx;
    int tileIndex = 0;  // of TileGrid(levelPx)
    Priority priority = Priority::now;
    std::uint64_t cacheKey = 0;  // where the tile is kept on disk (TileCache); 0: not kept
  };
  struct Result {
    std::uint64_t key = 0;
    RasterImage image;    // empty when the sprite could not be drawn
    bool opaque = false;  // every texel fully opaque
    bool clear = false;   // every texel fully transparent: nothing to draw
    // The job's cache key when the disk's copy was damaged (removed, and the tile made
    // again); else 0.
    std::uint64_t damagedCacheKey = 0;
  };

  // With `premultiply`, finished tiles come as premultiplied words (see RasterImage), made
  // on the worker rather than where they are uploaded. Workers run at a lower priority
  // than the thread that draws frames: what is made ahead waits for the frame, not the
  // other way round.
  RasterQueue(Rasterizer& rasterizer, int workers, bool premultiply = false);
  // The cores this process may run on (on Linux, those its affinity allows: a game started
  // on two cores of a larger machine has two).
  static int usableCores();
  ~RasterQueue();
  RasterQueue(const RasterQueue&) = delete;
  RasterQueue& operator=(const RasterQueue&) = delete;

  // False when a job of that key is already queued, running or finished uncollected.
  bool submit(Job job);
  bool has(std::uint64_t key) const;
  // A queued job becomes pressing.
  void hurry(std::uint64_t key);
  // Waits until the job of `key` is done, running it on this thread if no worker has
  // begun it. Its result comes with the next take().
  void finish(std::uint64_t key);
  void finishAll();
  // Runs queued jobs on this thread, the most pressing first, until `budgetMs` has passed
  // (a job begun is finished): how a queue without workers gets ahead of need, a little
  // each frame. Returns how many ran.
  int runFor(double budgetMs);
  // Forgets pressing jobs no worker has begun but those of `keys`: what a frame asked for
  // and the next no longer shows (a size a zoom has passed) is not worth making.
  void dropPressingExcept(const std::unordered_set<std::uint64_t>& keys);
  std::size_t queued() const;
  // Workers beyond `count` rest once their job is done (a start-up that wanted the cores
  // hands them back), and take jobs again when the count is raised: never more workers
  // than there were at the start.
  void setWorkers(int count);
  int workers() const;
  // What is done since the last call.
  std::vector<Result> take();

  // Finished tiles are kept in `cache` and read from it before they are made (null: none).
  // Set before the first job.
  void useCache(TileCache* cache) { cache_ = cache; }

  // One tile: the rasteriser's pixels with their outer border filled in, and whether
  // every texel is opaque, or every one transparent.
  static Result run(Rasterizer& rasterizer, const Job& job, bool premultiply = false);

 private:
  void work(int index);
  // The job's tile from the cache, else made (and kept there).
  Result make(const Job& job);
  // Removes and returns the queued job of `key`; false when none is queued.
  bool takeQueued(std::uint64_t key, Job& out);

  Rasterizer& rasterizer_;
  TileCache* cache_ = nullptr;
  bool premultiply_ = false;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Job> now_;
  std::deque<Job> soon_;
  std::unordered_set<std::uint64_t> known_;  // queued, running or finished
  std::unordered_set<std::uint64_t> running_;
  std::vector<Result> finished_;
  bool stopping_ = false;
  int active_ = 0;  // workers of a lower index than this take jobs; the others rest
  std::vector<std::thread> workers_;
};

}  // namespace engine
