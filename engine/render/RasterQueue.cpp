/*
 * Makes sprite tiles on worker threads or on the calling thread, with urgent jobs ahead of the
 * rest. submit() queues a job by key, a worker or finish() moves it from its queue to running_,
 * make() produces the tile without the lock, and the result waits in finished_ until take()
 * collects it. One mutex guards the queues and key sets; wake_ signals workers, and done_ signals
 * threads waiting for a running job.
 */
#include "engine/render/RasterQueue.h"

#include "engine/render/Rasterizer.h"
#include "engine/render/SoftwareCompositor.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileCache.h"
#include "engine/render/TileGrid.h"

#include <algorithm>
#include <chrono>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

#if defined(__linux__)
// A positive nice value ranks the workers below threads at the default of 0.
constexpr int kWorkerNice = 5;
#endif

}  // namespace

// With no workers, jobs run only when a caller uses finish(), finishAll() or runFor().
RasterQueue::RasterQueue(Rasterizer& rasterizer, int workers, bool premultiply)
    : rasterizer_(rasterizer), premultiply_(premultiply), active_(std::max(0, workers)) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this, i] { work(i); });
}

int RasterQueue::usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  // Counts the cores this process may run on: pinned to 2 of 16, it gets 2.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // hardware_concurrency() may return 0 when the count is unknown.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Starts and ends no thread: workers with an index at or above the count sleep once their current
// job is done.
void RasterQueue::setWorkers(int count) {
  {
    std::lock_guard lock(mutex_);
    active_ = std::clamp(count, 0, static_cast<int>(workers_.size()));
  }
  wake_.notify_all();
}

int RasterQueue::workers() const {
  std::lock_guard lock(mutex_);
  return active_;
}

// Queued jobs are dropped, but join() waits for those already being made.
RasterQueue::~RasterQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    now_.clear();
    soon_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool RasterQueue::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    // A key stays known while queued, running or finished, until take() hands out its result, so a
    // repeat submission in that time is refused.
    if (!known_.insert(job.key).second) return false;
    (job.priority == Priority::now ? now_ : soon_).push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

bool RasterQueue::has(std::uint64_t key) const {
  std::lock_guard lock(mutex_);
  return known_.contains(key);
}

// Has no effect on a job that is running, finished or already urgent; a moved job joins the back
// of the urgent queue.
void RasterQueue::hurry(std::uint64_t key) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(soon_.begin(), soon_.end(), [key](const Job& j) { return j.key == key; });
  if (it == soon_.end()) return;
  it->priority = Priority::now;
  now_.push_back(std::move(*it));
  soon_.erase(it);
}

// The caller must hold mutex_.
bool RasterQueue::takeQueued(std::uint64_t key, Job& out) {
  for (std::deque<Job>* queue : {&now_, &soon_}) {
    auto it =
        std::find_if(queue->begin(), queue->end(), [key](const Job& j) { return j.key == key; });
    if (it != queue->end()) {
      out = std::move(*it);
      queue->erase(it);
      return true;
    }
  }
  return false;
}

// Runs a queued job on the calling thread, or waits if another thread is making it. A finished or
// unknown key returns at once. The result is left for take().
void RasterQueue::finish(std::uint64_t key) {
  Job job;
  {
    std::unique_lock lock(mutex_);
    if (!takeQueued(key, job)) {
      done_.wait(lock, [&] { return !running_.contains(key); });
      return;
    }
    running_.insert(key);
  }
  Result result = make(job);
  std::lock_guard lock(mutex_);
  running_.erase(key);
  finished_.push_back(std::move(result));
  done_.notify_all();
}

void RasterQueue::finishAll() {
  while (true) {
    std::uint64_t key = 0;
    {
      std::unique_lock lock(mutex_);
      if (!now_.empty()) {
        key = now_.front().key;
      } else if (!soon_.empty()) {
        key = soon_.front().key;
      } else {
        done_.wait(lock, [&] { return running_.empty(); });
        return;
      }
    }
    // A worker may take the job once the lock is released; finish() then waits for that worker
    // instead.
    finish(key);
  }
}

int RasterQueue::runFor(double budgetMs) {
  const auto start = std::chrono::steady_clock::now();
  int ran = 0;
  // The budget is checked only between jobs, so the last one can overrun: with 4 ms and jobs of 3
  // ms, two run and it ends near 6 ms. A budget of 0 runs none.
  while (
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() <
      budgetMs) {
    std::uint64_t key = 0;
    {
      std::lock_guard lock(mutex_);
      if (now_.empty() && soon_.empty()) break;
      key = (now_.empty() ? soon_ : now_).front().key;
    }
    finish(key);
    ++ran;
  }
  return ran;
}

void RasterQueue::dropPressingExcept(const std::unordered_set<std::uint64_t>& keys) {
  std::lock_guard lock(mutex_);
  std::erase_if(now_, [&](const Job& job) {
    if (keys.contains(job.key)) return false;
    // Forgetting the key lets the tile be submitted again later. Jobs in soon_ or already running
    // are untouched.
    known_.erase(job.key);
    return true;
  });
}

std::size_t RasterQueue::queued() const {
  std::lock_guard lock(mutex_);
  return now_.size() + soon_.size();
}

std::vector<RasterQueue::Result> RasterQueue::take() {
  std::vector<Result> out;
  std::lock_guard lock(mutex_);
  out.swap(finished_);
  for (const Result& r : out) known_.erase(r.key);
  return out;
}

void RasterQueue::work(int index) {
#if defined(__linux__)
  // A thread's own nice value; raising it needs no privilege.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
#endif
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] {
        return stopping_ || (index < active_ && (!now_.empty() || !soon_.empty()));
      });
      if (stopping_) return;
      std::deque<Job>& queue = now_.empty() ? soon_ : now_;
      job = std::move(queue.front());
      queue.pop_front();
      // Done under the same lock as the pop, so finish() cannot find the key in neither place and
      // return too early.
      running_.insert(job.key);
    }
    Result result = make(job);
    std::lock_guard lock(mutex_);
    running_.erase(job.key);
    finished_.push_back(std::move(result));
    done_.notify_all();
  }
}

// Called without mutex_ held, so other threads can queue and collect while a tile is made. A
// cacheKey of 0 bypasses the cache.
RasterQueue::Result RasterQueue::make(const Job& job) {
  if (!cache_ || job.cacheKey == 0) return run(rasterizer_, job, premultiply_);
  Result result;
  const DiskCache::Found found = cache_->load(job.cacheKey, result);
  if (found == DiskCache::Found::found) {
    // take() clears known_ by this key, so a loaded result must carry the key of this job.
    result.key = job.key;
    return result;
  }
  result = run(rasterizer_, job, premultiply_);
  if (found == DiskCache::Found::damaged) result.damagedCacheKey = job.cacheKey;
  cache_->store(job.cacheKey, result);
  return result;
}

RasterQueue::Result RasterQueue::run(Rasterizer& rasterizer, const Job& job, bool premultiply) {
  Result result;
  result.key = job.key;
  // Even a job without a sprite yields a result, so its key still passes through take().
  if (!job.sprite) return result;
  const TileGrid grid(job.levelPx);
  const TileGrid::Tile tile = grid.tile(job.tileIndex);
  // The texture includes the border, so a tile at x 256 with a border of 1 is rasterised from 255.
  const Vector2i origin{tile.originPx.x - tile.border, tile.originPx.y - tile.border};
  result.image = rasterizer.rasterizeSpriteRegion(*job.sprite, job.levelPx, origin, tile.texturePx);
  if (result.image.size != tile.texturePx) {
    result.image = {};
    return result;
  }
  grid.fillOuterBorder(job.tileIndex, result.image);
  bool anyClear = false;
  bool anyInk = false;
  // Starts at the first alpha byte of the RGBA pixels and stops once both flags are set. A single
  // alpha of 128 sets both, making the tile neither opaque nor clear.
  for (std::size_t i = 3; i < result.image.rgba.size() && !(anyClear && anyInk); i += 4) {
    const std::uint8_t alpha = result.image.rgba[i];
    if (alpha != 255) anyClear = true;
    if (alpha != 0) anyInk = true;
  }
  result.opaque = !anyClear;
  result.clear = !anyInk;
  // Comes after the scan, which expects straight RGBA bytes.
  if (premultiply && !result.clear) premultiplyInPlace(result.image);
  return result;
}

}  // namespace engine
