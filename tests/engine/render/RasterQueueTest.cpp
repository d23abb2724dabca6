#include "engine/render/RasterQueue.h"

#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/TileGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using engine::RasterQueue;
using engine::Vector2i;

// Paints each region in one colour; opaque unless the sprite's path says "glass".
class FakeRasterizer final : public engine::Rasterizer {
 public:
  engine::RasterImage rasterizeSpriteRegion(const engine::Sprite& sprite, Vector2i,
                                            Vector2i originPx, Vector2i sizePx) override {
    // Counted in an atomic because worker threads may draw at the same time.
    ++calls;
    lastOrigin = originPx;
    engine::RasterImage image;
    image.size = sizePx;
    const std::uint8_t alpha = sprite.path() == "glass" ? 128 : 255;
    // Fills every byte with 9, then the loop overwrites each fourth byte, starting at 3, with the
    // alpha. Opacity therefore depends on the sprite's path alone.
    image.rgba.resize(static_cast<std::size_t>(sizePx.x * sizePx.y) * 4, 9);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = alpha;
    return image;
  }
  engine::RasterImage rasterizeText(const std::string&, const std::string&, int, int,
                                    engine::TextAlignment) override {
    return {};
  }
  std::atomic<int> calls{0};
  Vector2i lastOrigin;
};

std::shared_ptr<engine::Sprite> named(const std::string& path) {
  return engine::Sprite::fromSvg(path, R"(<svg viewBox="0 0 100 100"></svg>)");
}

TEST(RasterQueueTest, WithoutWorkersAJobRunsWhenWaitedForAndComesOutOnce) {
  FakeRasterizer rasterizer;
  RasterQueue queue(rasterizer, 0);
  constexpr int kInner = engine::TileGrid::kInnerPx;
  constexpr int kTex = engine::TileGrid::kTexturePx;
  // Three tiles across and two down, so index 1 is column 1 of row 0. Its inner area starts at
  // kInner,0, and the border moves the drawn origin one pixel up and left.
  const Vector2i level{3 * kInner, 2 * kInner};
  // A job is its key, sprite, level size, tile index and priority. Without a priority it counts as
  // pressing, as the dropping test further down relies on.
  ASSERT_TRUE(queue.submit({7, named("a"), level, 1}));
  EXPECT_FALSE(queue.submit({7, named("a"), level, 1})) << "one job per key";
  EXPECT_EQ(rasterizer.calls, 0);
  // No worker exists, so the waiting call draws the job itself; until here the call count was 0.
  queue.finish(7);
  EXPECT_EQ(rasterizer.calls, 1);
  // The tile in the first row, second column, drawn with its border.
  EXPECT_EQ(rasterizer.lastOrigin, (Vector2i{kInner - 1, -1}));
  auto results = queue.take();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].key, 7u);
  EXPECT_EQ(results[0].image.size, (Vector2i{kTex, kTex}));
  EXPECT_TRUE(results[0].opaque);
  EXPECT_TRUE(queue.take().empty());
  EXPECT_TRUE(queue.submit({7, named("a"), level, 1})) << "collected: it may be asked again";
}

// runFor returns how many jobs it ran. Keys 1, 2, 3 go in as soon, now, soon and come out as 2, 1,
// 3: pressing work first, then the order of submission.
TEST(RasterQueueTest, WithoutWorkersAFrameBudgetRunsThePressingJobsFirstAndStopsWhenSpent) {
  FakeRasterizer rasterizer;
  RasterQueue queue(rasterizer, 0);
  const Vector2i level{engine::TileGrid::kInnerPx, engine::TileGrid::kInnerPx};
  EXPECT_EQ(queue.runFor(10), 0) << "nothing queued";
  ASSERT_TRUE(queue.submit({1, named("a"), level, 0, RasterQueue::Priority::soon}));
  ASSERT_TRUE(queue.submit({2, named("b"), level, 0, RasterQueue::Priority::now}));
  ASSERT_TRUE(queue.submit({3, named("c"), level, 0, RasterQueue::Priority::soon}));
  EXPECT_EQ(queue.runFor(0), 0) << "no time, no job";
  EXPECT_EQ(rasterizer.calls, 0);
  // A budget far larger than three fake drawings need, so time cannot end the run early.
  EXPECT_EQ(queue.runFor(1e6), 3);
  EXPECT_EQ(queue.queued(), 0u);
  std::vector<std::uint64_t> order;
  for (const RasterQueue::Result& r : queue.take()) order.push_back(r.key);
  EXPECT_EQ(order, (std::vector<std::uint64_t>{2, 1, 3})) << "the pressing one first";
}

TEST(RasterQueueTest, WorkersDoTheJobsAndTranslucentTilesAreSaidSo) {
  FakeRasterizer rasterizer;
  RasterQueue queue(rasterizer, 2);
  // Odd keys are pressing and even ones are for later, so finishAll has to see both kinds through.
  // Only key 3 is painted with alpha 128.
  for (std::uint64_t key = 1; key <= 6; ++key) {
    queue.submit({key,
                  named(key == 3 ? "glass" : "a"),
                  {1100, 600},
                  static_cast<int>(key - 1),
                  key % 2 ? RasterQueue::Priority::now : RasterQueue::Priority::soon});
  }
  queue.finishAll();
  auto results = queue.take();
  ASSERT_EQ(results.size(), 6u);
  // Workers may finish in any order, so each result is judged by its key and not by its position.
  for (const auto& r : results) EXPECT_EQ(r.opaque, r.key != 3) << r.key;
  EXPECT_EQ(queue.queued(), 0u);
}

// Records which threads drew, each job taking a moment so that every worker would get some.
class ThreadRecordingRasterizer final : public engine::Rasterizer {
 public:
  engine::RasterImage rasterizeSpriteRegion(const engine::Sprite&, Vector2i, Vector2i,
                                            Vector2i sizePx) override {
    // Without the pause one quick worker could empty the queue before the others wake, and the
    // test could not tell resting workers from slow ones. It lies outside the lock, so that
    // drawings can overlap.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
      // Several workers insert here, and std::set does not allow unsynchronised writes.
      const std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    engine::RasterImage image;
    image.size = sizePx;
    image.rgba.assign(static_cast<std::size_t>(sizePx.x * sizePx.y) * 4, 255);
    return image;
  }
  engine::RasterImage rasterizeText(const std::string&, const std::string&, int, int,
                                    engine::TextAlignment) override {
    return {};
  }
  std::mutex mutex;
  std::set<std::thread::id> threads;
};

TEST(RasterQueueTest, WorkersLoweredLeaveTheJobsToThoseLeftAndTakeThemAgainWhenRaised) {
  ThreadRecordingRasterizer rasterizer;
  RasterQueue queue(rasterizer, 4);
  EXPECT_EQ(queue.workers(), 4);
  queue.setWorkers(1);
  // Only polls take and never waits through finish or finishAll, which can draw on the calling
  // thread. What gets done is thus the workers' own doing.
  const auto doAll = [&](std::uint64_t firstKey, std::uint64_t jobs) {
    for (std::uint64_t key = firstKey; key < firstKey + jobs; ++key) {
      queue.submit({key, named("a"), {64, 64}, 0, RasterQueue::Priority::soon});
    }
    std::size_t done = 0;
    // A limit for a queue that stalls: after 10 seconds the count comes back short and the
    // expectation fails, where the loop would otherwise run on.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done < jobs && std::chrono::steady_clock::now() < giveUp) {
      done += queue.take().size();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done;
  };
  EXPECT_EQ(doAll(1, 24), 24u) << "the one left does them all, unasked";
  EXPECT_EQ(rasterizer.threads.size(), 1u);
  // The set holds one thread and it is not the test's own, so the remaining worker drew all 24.
  EXPECT_FALSE(rasterizer.threads.contains(std::this_thread::get_id()));

  // Raised again, up to the number there were: the rested ones take jobs too.
  queue.setWorkers(9);
  // The number given to the constructor is the ceiling, so 9 becomes 4.
  EXPECT_EQ(queue.workers(), 4);
  EXPECT_EQ(doAll(100, 200), 200u);
  // The set still holds the worker from the first round, so a second entry means that a rested one
  // drew again.
  EXPECT_GT(rasterizer.threads.size(), 1u);
  EXPECT_FALSE(rasterizer.threads.contains(std::this_thread::get_id()));

  // Now finish has to draw on this thread. Its id was absent until now, so finding it afterwards
  // proves who did the job.
  queue.setWorkers(0);
  queue.submit({99, named("a"), {64, 64}, 0});
  queue.finish(99);
  EXPECT_TRUE(rasterizer.threads.contains(std::this_thread::get_id()))
      << "with none left, a job is drawn where it is waited for";
}

TEST(RasterQueueTest, AJobForLaterHurriedBecomesPressing) {
  FakeRasterizer rasterizer;
  RasterQueue queue(rasterizer, 0);
  queue.submit({1, named("a"), {64, 64}, 0, RasterQueue::Priority::soon});
  queue.submit({2, named("a"), {64, 64}, 0, RasterQueue::Priority::soon});
  queue.hurry(2);
  // With an empty list of keys to keep, every pressing job goes. Job 2 disappears only because
  // hurry raised it, while job 1 keeps its later priority and stays.
  queue.dropPressingExcept({});
  EXPECT_EQ(queue.queued(), 1u);
  EXPECT_TRUE(queue.has(1));
  EXPECT_FALSE(queue.has(2)) << "pressing once hurried, and so dropped as pressing";
  queue.finishAll();
  ASSERT_EQ(queue.take().size(), 1u);
}

TEST(RasterQueueTest, PressingJobsAFrameNoLongerAsksForAreDropped) {
  FakeRasterizer rasterizer;
  RasterQueue queue(rasterizer, 0);
  // No priority is given, so these three are pressing.
  for (std::uint64_t key = 1; key <= 3; ++key) queue.submit({key, named("a"), {64, 64}, 0});
  queue.submit({4, named("a"), {64, 64}, 0, RasterQueue::Priority::soon});
  queue.dropPressingExcept({2});
  EXPECT_FALSE(queue.has(1));
  EXPECT_TRUE(queue.has(2));
  EXPECT_FALSE(queue.has(3));
  EXPECT_TRUE(queue.has(4)) << "what was asked for later stays";
  // Dropping frees the key as collecting does. With 2 and 4 still queued, this makes the three
  // results expected at the end.
  EXPECT_TRUE(queue.submit({1, named("a"), {64, 64}, 0})) << "a dropped job may be asked again";
  queue.finishAll();
  EXPECT_EQ(queue.take().size(), 3u);
}

TEST(RasterQueueTest, ARegionTheRasteriserCannotDrawComesBackEmpty) {
  class Failing final : public engine::Rasterizer {
   public:
    engine::RasterImage rasterizeSpriteRegion(const engine::Sprite&, Vector2i, Vector2i,
                                              Vector2i) override {
      return {};
    }
    engine::RasterImage rasterizeText(const std::string&, const std::string&, int, int,
                                      engine::TextAlignment) override {
      return {};
    }
  } failing;
  // Calls run directly, with no queue or thread involved. A search for translucent pixels finds
  // none in an empty image, so a failed drawing has to be reported as not opaque in its own right;
  // otherwise it could pass for a tile that hides what lies behind it.
  const RasterQueue::Result r = RasterQueue::run(failing, {1, named("a"), {64, 64}, 0});
  EXPECT_TRUE(r.image.empty());
  EXPECT_FALSE(r.opaque);
}

}  // namespace
