// Things made once and kept on disk: read back as written, a damaged file found out and
// removed, the folder kept under its cap, and the caches of tiles and sounds built on it.
#include "engine/store/DiskCache.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundCache.h"
#include "engine/render/TileCache.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::DiskCache;
namespace fs = std::filesystem;

// Has to be made inside a running test, whose name goes into the path. The tests declare it before
// their cache, so it is destroyed after the cache and the folder is removed last.
class TempFolder {
 public:
  TempFolder() {
    // Of this process and test alone: the test trees may run at once.
    path_ = fs::temp_directory_path() /
            ("sidestrike-cache-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run may have left a folder of the same name, as process ids come round again.
    fs::remove_all(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  // A copy's destructor would remove the folder under the one still in use.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Opened for reading and writing, as output alone would empty the file. The length stays the same
// for an offset inside the file, so only the content can give the damage away.
void overwriteByte(const fs::path& file, std::streamoff at) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  f.put('\x5a');
}

// Each kind of damage must be reported once: the first load says damaged and removes the file, and
// the second finds nothing there. That keeps a bad file from being met again on every run.
TEST(DiskCacheTest, WhatIsKeptIsReadBackAndADamagedFileIsRemoved) {
  TempFolder folder;
  DiskCache cache(folder.path(), 1 << 20);
  const std::vector<std::uint8_t> kept = bytesOf("sixteen bytes ok and then some more");
  cache.store(42, kept);
  std::vector<std::uint8_t> read;
  ASSERT_EQ(cache.load(42, read), DiskCache::Found::found);
  EXPECT_EQ(read, kept);
  EXPECT_EQ(cache.load(43, read), DiskCache::Found::missing);

  struct Damage {
    const char* what;
    void (*apply)(const fs::path&);
  };
  const Damage damages[] = {
      {"a changed byte", [](const fs::path& f) { overwriteByte(f, 40); }},
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 3); }},
      {"longer", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "xx"; }},
      {"a header of rubbish", [](const fs::path& f) { overwriteByte(f, 2); }},
      {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
  };
  for (const Damage& d : damages) {
    // Written anew each round, because the round before ended with the file removed.
    cache.store(42, kept);
    d.apply(cache.fileOf(42));
    EXPECT_EQ(cache.load(42, read), DiskCache::Found::damaged) << d.what;
    EXPECT_FALSE(fs::exists(cache.fileOf(42))) << d.what;
    EXPECT_EQ(cache.load(42, read), DiskCache::Found::missing) << d.what;
  }
  // A file under another key's name is no use either.
  cache.store(7, kept);
  // The content is whole and was valid under key 7, so only a check that takes the key into
  // account can turn it down.
  fs::rename(cache.fileOf(7), cache.fileOf(8));
  EXPECT_EQ(cache.load(8, read), DiskCache::Found::damaged);
}

// A tile's pixels and trailer go to the file in two parts: the file is the one a single
// part of both would make, so files written either way read back alike.
TEST(DiskCacheTest, WhatIsKeptInTwoPartsIsTheFileOfBothInOne) {
  TempFolder folder;
  DiskCache whole(folder.path() / "whole", 1 << 20);
  DiskCache parted(folder.path() / "parted", 1 << 20);
  // Multiplying by the odd 7 makes the pattern repeat only after 256 bytes, so parts that were
  // swapped or shifted by a few bytes would show.
  std::vector<std::uint8_t> joined(1013);
  for (std::size_t i = 0; i < joined.size(); ++i) joined[i] = static_cast<std::uint8_t>(i * 7 + 3);
  whole.store(7, joined);
  // Covers an empty first part, an empty second part, and cuts on and off a multiple of eight,
  // where a checksum taken over blocks would have to carry bytes across from one part to the next.
  for (const std::size_t split :
       {std::size_t{0}, std::size_t{5}, std::size_t{8}, std::size_t{1004}, joined.size()}) {
    SCOPED_TRACE(split);
    const std::span<const std::uint8_t> all(joined);
    parted.store(7, all.first(split), all.subspan(split));
    const auto fileBytes = [](const fs::path& file) {
      std::ifstream in(file, std::ios::binary);
      return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    // The bytes on disk are compared, not only what load() returns, since a reader could accept
    // two different layouts.
    EXPECT_EQ(fileBytes(parted.fileOf(7)), fileBytes(whole.fileOf(7)));
    std::vector<std::uint8_t> read;
    ASSERT_EQ(parted.load(7, read), DiskCache::Found::found);
    EXPECT_EQ(read, joined);
  }
}

// Twelve blocks of 1500 bytes make 18000, and at most six fit under the cap of 10000, so files
// have to go. Key 1 is the oldest written but read in each round; key 2 is never read and must be
// among those dropped.
TEST(DiskCacheTest, TheFolderStaysUnderItsCapLeastRecentlyUsedFirst) {
  TempFolder folder;
  constexpr std::uint64_t kCap = 10000;
  DiskCache cache(folder.path(), kCap);
  const std::vector<std::uint8_t> block(1500, 7);
  for (std::uint64_t key = 1; key <= 12; ++key) {
    cache.store(key, block);
    // The first stays in use, so it outlives those after it.
    std::vector<std::uint8_t> read;
    // The result does not matter here; the load itself counts as a use.
    cache.load(1, read);
    // Keeps the uses apart in time, so that their order can be told.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::uint64_t total = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) total += entry.file_size();
  EXPECT_LE(total, kCap);
  std::vector<std::uint8_t> read;
  EXPECT_EQ(cache.load(1, read), DiskCache::Found::found);
  EXPECT_EQ(cache.load(12, read), DiskCache::Found::found);
  EXPECT_EQ(cache.load(2, read), DiskCache::Found::missing);
}

// Two caches on one folder share no state in memory, much as two running programs would. Both
// write the same bytes, so the final comparison holds whichever of them finishes last.
TEST(DiskCacheTest, TwoWritersOfOneKeyLeaveOneWholeFile) {
  TempFolder folder;
  DiskCache a(folder.path(), 1 << 24);
  DiskCache b(folder.path(), 1 << 24);
  // A mebibyte takes long enough to write that a reader has a real chance of meeting it halfway.
  // It is far below the cap of 16 MiB, so it is not dropped for space.
  const std::vector<std::uint8_t> big(1 << 20, 3);
  std::thread first([&] {
    for (int i = 0; i < 20; ++i) a.store(5, big);
  });
  std::thread second([&] {
    for (int i = 0; i < 20; ++i) b.store(5, big);
  });
  std::vector<std::uint8_t> read;
  for (int i = 0; i < 40; ++i) {
    // Missing is allowed, as neither thread may have finished a first write yet.
    EXPECT_NE(a.load(5, read), DiskCache::Found::damaged) << "a reader met a half-written file";
  }
  // Both writers must be done before the folder is listed, or a file still being written would
  // count as left behind.
  first.join();
  second.join();
  EXPECT_EQ(a.load(5, read), DiskCache::Found::found);
  EXPECT_EQ(read, big);
  // No half-written files are left behind.
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
  }
}

TEST(DiskCacheTest, ATileIsKeptWithWhatItKnowsOfItself) {
  TempFolder folder;
  engine::TileCache cache(folder.path());
  engine::RasterQueue::Result made;
  made.image.size = {3, 2};
  made.image.rgba.assign(std::size_t{24}, 0xff);  // 3x2 RGBA
  made.image.premultipliedArgb = true;
  made.opaque = true;
  engine::RasterQueue::Result clear;
  // A clear tile carries no pixels at all, so the flag alone has to survive the trip.
  clear.clear = true;
  const std::uint64_t key = engine::TileCache::keyOf(99, {3000, 2000}, 17, true);
  // Each of these keys differs from the first in a single argument, which shows that none of them
  // is left out of the key.
  EXPECT_NE(key, engine::TileCache::keyOf(99, {3000, 2000}, 18, true));
  EXPECT_NE(key, engine::TileCache::keyOf(99, {3001, 2000}, 17, true));
  EXPECT_NE(key, engine::TileCache::keyOf(99, {3000, 2000}, 17, false));
  EXPECT_NE(key, engine::TileCache::keyOf(98, {3000, 2000}, 17, true));
  cache.store(key, made);
  cache.store(key + 1, clear);
  engine::RasterQueue::Result read;
  ASSERT_EQ(cache.load(key, read), DiskCache::Found::found);
  EXPECT_EQ(read.image.size, made.image.size);
  EXPECT_EQ(read.image.rgba, made.image.rgba);
  EXPECT_TRUE(read.image.premultipliedArgb);
  EXPECT_TRUE(read.opaque);
  EXPECT_FALSE(read.clear);
  // Loaded into the result that still holds the first tile, as a caller reusing its buffer would
  // do.
  ASSERT_EQ(cache.load(key + 1, read), DiskCache::Found::found);
  EXPECT_TRUE(read.clear);
}

// A window's world keeps its sounds: the second load of a clip synthesises nothing, and a
// damaged file is met with one log line and made again.
class SoundCacheTest : public testing_support::WorldFixture {
 protected:
  // Has to be called before the first clip is loaded, so that the clip finds the cache in the
  // world.
  void useCache(const fs::path& folder) {
    world().addSystem(std::make_unique<engine::SoundCache>(folder));
  }
  // Counts over the whole log since the test began, so the expected numbers add up from step to
  // step.
  int linesAbout(const std::string& part) {
    const auto& lines = platform().logLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
};

// Loads one clip four times: made and written, read back, made again after the file is damaged,
// and read back once more. The samples must be equal in each of the first three.
TEST_F(SoundCacheTest, ADamagedSoundFileIsLoggedOnceAndMadeAgain) {
  TempFolder folder;
  useCache(folder.path());
  const std::string recipe = SIDESTRIKE_ASSETS_DIR "/Audio/Hit1.sound.json";
  std::ifstream in(recipe, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only used to work out the path. The key comes from the recipe's text, so the test reads the
  // same asset to arrive at the same file name.
  const fs::path file = DiskCache(folder.path(), 1).fileOf(engine::SoundCache::keyOf(text));

  const auto made = engine::AudioClip::load(world().resources(), "Audio/Hit1");
  ASSERT_NE(made, nullptr);
  const std::vector<float> samples(made->samples().begin(), made->samples().end());
  // Written by the synthesis thread once the samples are made.
  for (int i = 0; i < 200 && !fs::exists(file); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(fs::exists(file));

  const auto kept = engine::AudioClip::load(world().resources(), "Audio/Hit1");
  ASSERT_TRUE(kept->isReady()) << "read from the cache, not queued for synthesis";
  EXPECT_TRUE(
      std::equal(samples.begin(), samples.end(), kept->samples().begin(), kept->samples().end()));
  EXPECT_EQ(linesAbout("Sound cache"), 0);

  // Changes a single byte and keeps the length, so the damage shows only when the content is
  // checked.
  overwriteByte(file, 100);
  const auto remade = engine::AudioClip::load(world().resources(), "Audio/Hit1");
  ASSERT_NE(remade, nullptr);
  EXPECT_EQ(linesAbout("Sound cache"), 1);
  EXPECT_EQ(linesAbout("was damaged; the sound is made again"), 1);
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), remade->samples().begin(),
                         remade->samples().end()));
  // Tries to load the file rather than asking whether it exists, since only a load tells that the
  // new file is whole. If the second runs out, the check below fails.
  for (int i = 0; i < 200; ++i) {
    std::vector<std::uint8_t> bytes;
    if (engine::DiskCache(folder.path(), 1 << 24).load(engine::SoundCache::keyOf(text), bytes) ==
        DiskCache::Found::found) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto again = engine::AudioClip::load(world().resources(), "Audio/Hit1");
  EXPECT_TRUE(again->isReady()) << "the cache was rebuilt";
  EXPECT_EQ(linesAbout("Sound cache"), 1) << "one line for one damaged file";
}

}  // namespace
